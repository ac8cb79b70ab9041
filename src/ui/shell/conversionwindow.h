#pragma once

#include "data/conversion.h"

#include <QDialog>
#include <QElapsedTimer>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kelvara::ui {

struct AppContext;
class ProgressWindow;

// The conversion window: carries the hunter's records into the new version's tables waiting in
// convert/, one table after the other, showing the counts. It cannot be closed or interrupted and
// closes itself when the last table is done.
class ConversionWindow : public QDialog, private data::ConversionListener {
    Q_OBJECT
public:
    explicit ConversionWindow(AppContext& context, QWidget* parent = nullptr);
    ~ConversionWindow() override;

    // Opens the window, runs the conversion and returns when it has closed itself.
    static void runConversion(AppContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    struct Row {
        QCheckBox* done;
        QLineEdit* recordCount;
        QLineEdit* conversionCount;
    };

    void convert();
    void setBold(int row, bool bold);
    void showNow(bool force);

    void tableStarted(int row) override;
    void carried(int row, int count) override;
    void tableFinished(int row, int count) override;
    void huntsStarted(int max) override;
    void huntsProgress(int count) override;
    void huntsFinished() override;

    AppContext& context_;
    QList<Row> rows_;
    QPushButton* cmdstart;
    std::unique_ptr<ProgressWindow> progress_;
    QElapsedTimer sinceShown_;
    int huntsMax_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace kelvara::ui
