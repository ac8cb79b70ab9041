#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTextEdit;

namespace kelvara::ui {

struct AppContext;

// The About window: the program's version, the support addresses (a double-click opens one) and
// the notice of disclaimer. The main window is hidden and disabled while it is open. Close, Esc
// and the close box close it.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    QLabel* addressLabel(const QString& name, const QString& address, std::function<void()> open);
    QLayout* supportBox();

    AppContext& context_;
    QLabel* imgicon;
    QLabel* txtversion;
    QLabel* lblweb;
    QLabel* lblforum;
    QLabel* lblemail;
    QTextEdit* edtnotice;
    QPushButton* cmdclose;
};

} // namespace kelvara::ui
