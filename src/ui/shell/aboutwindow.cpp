/*
 * Shows the version, the support addresses and a disclaimer in a modal dialog that takes the place
 * of the main window while it is open. The constructor disables and hides the main window and done
 * brings it back, so a change to one of these needs its counterpart in the other. The addresses
 * are ordinary labels, and an event filter on each turns a double-click into the opening action.
 * The version, the program's name and the addresses come from the variables in the shared context.
 */
#include "ui/shell/aboutwindow.h"

#include "data/appvars.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/shellopen.h"
#include "ui/widgets/boldlabel.h"
#include "ui/widgets/windowplacement.h"

#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

namespace kelvara::ui {

namespace {

const QString supportSubject = QStringLiteral("Kelvara Tech Support");

const QString noticeText = QStringLiteral(
    "NOTICE\n"
    "This program is provided as is, without warranty of any kind. The authors and distributors "
    "accept no liability for any damage or loss, direct or indirect, caused by the use or the "
    "distribution of this program or of the records kept with it.");

// Runs an action when the watched widget is double-clicked with the left button; single clicks
// pass by unanswered.
class DoubleClickAction : public QObject {
public:
    // The parent owns the filter, so a filter made for a label is deleted together with it.
    DoubleClickAction(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

    // Returning false lets the watched widget handle the event as usual; true ends its handling
    // here, after the action has run.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        // The cast relies on the type check above, since a double-click event is a QMouseEvent.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

// What shows the main window on the screen: its frame inside the application window, or the
// window itself when it has none.
QWidget* shownFrame(QWidget* window) {
    // Hiding only the inner window would leave its empty frame standing in the application window.
    // The cast gives null for a missing parent as well as for one of another type, and both cases
    // lead to the window itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return frame;
    return window;
}

} // namespace

AboutWindow::AboutWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), imgicon(new QLabel(this)),
      txtversion(new QLabel(context.vars.mver, this)), lblweb(nullptr), lblforum(nullptr),
      lblemail(nullptr), edtnotice(new QTextEdit(this)),
      cmdclose(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName("about2_");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // The main window disappears at construction, not when the dialog is shown, so a window once
    // built has to be run and closed through done to bring it back. Without a main window the step
    // is skipped here and in done alike.
    if (context_.frmmain) {
        context_.frmmain->enableit(false);
        shownFrame(context_.frmmain)->hide();
    }
    setWindowTitle("About " + context_.vars.winname);

    imgicon->setObjectName("imgicon");
    imgicon->setPixmap(QIcon(":/kelvara.ico").pixmap(48, 48));
    auto* lblversion = new QLabel("Software Version:", this);
    lblversion->setBuddy(txtversion);
    txtversion->setObjectName("txtversion");
    txtversion->setAccessibleName("Software Version:");
    txtversion->setTextInteractionFlags(Qt::TextSelectableByMouse);

    edtnotice->setObjectName("edtnotice");
    edtnotice->setAccessibleName("NOTICE");
    edtnotice->setPlainText(noticeText);
    edtnotice->setReadOnly(true);
    edtnotice->setFocusPolicy(Qt::NoFocus);
    edtnotice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtnotice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is six lines of the widget's own font, so a line spacing of 16 gives 96 pixels.
    // With both scroll bars off, a longer notice needs a larger factor here.
    edtnotice->setFixedSize(420, 6 * edtnotice->fontMetrics().lineSpacing());

    auto* layout = new QGridLayout(this);
    layout->addWidget(imgicon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblversion, 0, 1);
    layout->addWidget(txtversion, 0, 2, Qt::AlignLeft);
    // supportBox also creates the three address labels, whose members are null until this call.
    layout->addLayout(supportBox(), 1, 1, 1, 2);
    layout->addWidget(edtnotice, 2, 0, 1, 3);
    cmdclose->setObjectName("cmdclose");
    cmdclose->setDefault(true);
    connect(cmdclose, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(cmdclose, 3, 0, 1, 3, Qt::AlignHCenter);
    layout->setColumnStretch(2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(this);
}

QLayout* AboutWindow::supportBox() {
    const auto& vars = context_.vars;
    // vars refers to the context's own variables, so the lambdas can use it after this method has
    // returned, for as long as the context lives. They read the address at the double-click, while
    // the label keeps the text it is given now.
    lblweb = addressLabel("lblweb", vars.mtechweb, [&vars] { GoUrl(vars.mtechweb); });
    lblforum = addressLabel("lblforum", vars.mtechforum, [&vars] { GoUrl(vars.mtechforum); });
    lblemail = addressLabel("lblemail", vars.mtechemail,
                            [&vars] { ShowEmail(vars.mtechemail, supportSubject, {}); });
    auto* box = new QGridLayout;
    box->addWidget(boldLabel("Technical Support:", this), 0, 0, 1, 2);
    box->addWidget(new QLabel("Website:", this), 1, 0);
    box->addWidget(lblweb, 1, 1);
    box->addWidget(new QLabel("Message Board:", this), 2, 0);
    box->addWidget(lblforum, 2, 1);
    box->addWidget(lblemail, 3, 1);
    box->setColumnStretch(1, 1);
    return box;
}

QLabel* AboutWindow::addressLabel(const QString& name, const QString& address,
                                  std::function<void()> open) {
    auto* label = new QLabel(address, this);
    label->setObjectName(name);
    // Plain text shows an address literally, even if it holds characters that QLabel would take
    // for markup.
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip("Double-click to open");
    QPalette palette = label->palette();
    // Only the colour is that of a link; opening is left to the event filter below and not to
    // QLabel's own link handling.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    label->installEventFilter(new DoubleClickAction(label, std::move(open)));
    return label;
}

// QDialog's accept and reject both end in done, so this one override covers the button, Esc and
// the close box. The main window is back on the screen before the base class hides the dialog and
// ends its event loop.
void AboutWindow::done(int result) {
    if (context_.frmmain) {
        shownFrame(context_.frmmain)->show();
        context_.frmmain->enableit(true);
    }
    QDialog::done(result);
}

} // namespace kelvara::ui
