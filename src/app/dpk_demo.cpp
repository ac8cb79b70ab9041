// A small window with a few date boxes, for looking at the control by hand.
// --open-calendar opens the first box's calendar once the window is shown.
#include "ui/widgets/datebox.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using kelvara::ui::DateBox;

namespace {

// The buddy makes the caption's mnemonic move the focus to the box. Box and label start without a
// parent; the layout hands them to its dialog, which then deletes them.
DateBox* addBox(QFormLayout* layout, const QString& caption, const QString& name) {
    auto* box = new DateBox;
    box->setObjectName(name);
    auto* label = new QLabel(caption);
    label->setBuddy(box);
    layout->addRow(label, box);
    return box;
}

} // namespace

// The application object comes before the dialog, so the dialog and its widgets are destroyed
// first, while the application still exists.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog window;
    window.setWindowTitle(QStringLiteral("Date boxes"));
    auto* layout = new QFormLayout(&window);
    DateBox* entry = addBox(layout, QStringLiteral("&Entry date"), QStringLiteral("dpkmentrydate"));
    // Shows the box with an empty value, in contrast to the real date 1900-01-01 given to the last
    // box.
    addBox(layout, QStringLiteral("&Last date"), QStringLiteral("dpklastdate"))->setValue({});
    addBox(layout, QStringLiteral("&Day first"), QStringLiteral("dpkdayfirst"))->setDatetype(2);
    addBox(layout, QStringLiteral("&Year first"), QStringLiteral("dpkyearfirst"))->setDatetype(3);
    DateBox* locked = addBox(layout, QStringLiteral("&Read-only"), QStringLiteral("dpklocked"));
    locked->setReadOnly(true);
    // Alt+D already belongs to "Day first", so this caption's mnemonic is on the a.
    addBox(layout, QStringLiteral("Dis&abled"), QStringLiteral("dpkoff"))->setEnabled(false);
    addBox(layout, QStringLiteral("&Blank date"), QStringLiteral("dpkblank"))
        ->setValue(QDate(1900, 1, 1));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    layout->addRow(close);
    window.move(80, 60);
    window.show();
    // The timer fires only once exec runs the event loop, half a second on, when the window has
    // had time to appear. Passing the box as context drops the call if the box is gone by then.
    if (app.arguments().contains(QStringLiteral("--open-calendar")))
        QTimer::singleShot(500, entry, [entry] {
            entry->setFocus();
            entry->dropdown();
        });
    return app.exec();
}
