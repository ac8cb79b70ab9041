/*
 * Checks the cut, copy, paste and clear menu of text fields in two ways: by triggering the actions
 * of a menu built directly with cutCopyMenu, and by sending a field a context-menu event and then
 * a key, which goes through installCutCopyMenu. Before each test a window with two fields is built
 * and the clipboard is set to a known text, so a test can tell whether an entry touched the
 * clipboard. After each test the window is destroyed along with its fields.
 */
#include "ui/widgets/editfieldmenu.h"
#include "common/testregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using namespace kelvara;

namespace {

// Matches by prefix, so "&Copy" finds "&Copy\tCtrl+C" without naming the shortcut. The ampersand
// is part of the text and has to be given. Returns null when no entry matches.
QAction* entry(QMenu* menu, const QString& startsWith) {
    for (QAction* action : menu->actions())
        if (action->text().startsWith(startsWith))
            return action;
    return nullptr;
}

// Selects the characters from..to of the field.
void select(QPlainTextEdit* field, int from, int to) {
    // textCursor() returns a copy, so nothing changes in the field until setTextCursor hands it
    // back.
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(from);
    // KeepAnchor leaves the anchor at from while the position moves to to, and the text between
    // them is the selection: 5 to 10 in "keep drop keep" selects "drop " with its trailing space.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
}

// Right-clicks the field and, once the menu shows, sends it one key; fails when no menu shows.
void rightClickAndPress(QPlainTextEdit* field, Qt::Key key) {
    bool shown = false;
    // Armed before the event is sent, because shown can be true at the final check only if the
    // menu runs its own event loop inside sendEvent, and this timer fires in that loop.
    QTimer::singleShot(50, [key, &shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = popup->objectName() == "edtshort";
            // The key goes to whatever popup is open, even one with another name; the name decides
            // only whether shown is set.
            QTest::keyClick(popup, key);
        }
    });
    QWidget* viewport = field->viewport();
    // Sent to the viewport, the child widget that receives mouse events in a scroll area, with the
    // same point in local and in global coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &event);
    // A failing QVERIFY returns from this helper only, so the calling test still runs its own
    // comparisons.
    QVERIFY(shown);
}

} // namespace

class CutCopyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> frame_;
    // Both fields are owned by the window through its central widget, so these pointers are valid
    // only from init to cleanup.
    QPlainTextEdit* first_ = nullptr;
    QPlainTextEdit* second_ = nullptr;

private slots:
    void init() {
        frame_ = std::make_unique<QMainWindow>();
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        first_ = new QPlainTextEdit;
        second_ = new QPlainTextEdit;
        layout->addWidget(first_);
        layout->addWidget(second_);
        frame_->setCentralWidget(central);
        ui::installCutCopyMenu(first_);
        ui::installCutCopyMenu(second_);
        frame_->show();
        QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
        // No test types this text into a field, so finding it on the clipboard later proves that
        // nothing replaced it.
        QApplication::clipboard()->setText("earlier");
    }
    void cleanup() { frame_.reset(); }

    void entriesWithAccessKeysShortcutsAndMessages() {
        std::unique_ptr<QMenu> menu(ui::cutCopyMenu(first_));
        QCOMPARE(menu->objectName(), QString("edtshort"));
        QStringList texts, tips;
        for (QAction* action : menu->actions()) {
            texts.append(action->text());
            tips.append(action->statusTip());
        }
        // The order counts as well as the wording. The ampersand marks the access key, and what
        // follows the tab is shown as the shortcut.
        QCOMPARE(texts, (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Cle&ar"}));
        QCOMPARE(tips,
                 (QStringList{"Removes the selection and places it onto the Clipboard",
                              "Copies the selection onto the Clipboard",
                              "Pastes the contents of the Clipboard",
                              "Removes the selection and does not place it onto the Clipboard"}));
        // Emitting hovered by hand takes the place of moving the mouse over the entry; the status
        // tip must then reach the status bar of the window that holds the field.
        emit menu->hovered(entry(menu.get(), "&Copy"));
        QCOMPARE(frame_->statusBar()->currentMessage(),
                 QString("Copies the selection onto the Clipboard"));
    }

    void cutThenPasteElsewhereMovesTheText() {
        first_->setPlainText("Buck at dawn");
        // Characters 0 to 5 are "Buck " including the space, which is why "at dawn" is left and
        // the pasted text ends in a space.
        select(first_, 0, 5);
        std::unique_ptr<QMenu> menu(ui::cutCopyMenu(first_));
        entry(menu.get(), "Cu&t")->trigger();
        QCOMPARE(first_->toPlainText(), QString("at dawn"));
        second_->setPlainText("Seen: ");
        // setPlainText leaves the cursor at the start, so without this move the paste would land
        // before "Seen: ".
        second_->moveCursor(QTextCursor::End);
        std::unique_ptr<QMenu> other(ui::cutCopyMenu(second_));
        entry(other.get(), "&Paste")->trigger();
        QCOMPARE(second_->toPlainText(), QString("Seen: Buck "));
    }

    void copyLeavesTheText() {
        first_->setPlainText("Doe");
        select(first_, 0, 3);
        std::unique_ptr<QMenu> menu(ui::cutCopyMenu(first_));
        entry(menu.get(), "&Copy")->trigger();
        QCOMPARE(first_->toPlainText(), QString("Doe"));
        QCOMPARE(QApplication::clipboard()->text(), QString("Doe"));
    }

    void clearLeavesTheClipboardAlone() {
        first_->setPlainText("keep drop keep");
        select(first_, 5, 10);
        // A is the access key of "Cle&ar", as P is that of "&Paste" further down, so the keys
        // choose the entries without any mouse position.
        rightClickAndPress(first_, Qt::Key_A);
        QCOMPARE(first_->toPlainText(), QString("keep keep"));
        QCOMPARE(QApplication::clipboard()->text(), QString("earlier"));
        first_->moveCursor(QTextCursor::End);
        rightClickAndPress(first_, Qt::Key_P);
        QCOMPARE(first_->toPlainText(), QString("keep keepearlier"));
    }

    void escapeChangesNothing() {
        first_->setPlainText("unchanged");
        select(first_, 0, 2);
        rightClickAndPress(first_, Qt::Key_Escape);
        QCOMPARE(first_->toPlainText(), QString("unchanged"));
        QCOMPARE(QApplication::clipboard()->text(), QString("earlier"));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(frame_->statusBar()->currentMessage(), QString());
    }

    // Uses a QTextEdit that is never shown and has no main window around it, so building the menu
    // and clearing must work without either.
    void richTextFieldsGetTheMenuToo() {
        QTextEdit field;
        field.setPlainText("rich");
        QTextCursor cursor = field.textCursor();
        cursor.select(QTextCursor::Document);
        field.setTextCursor(cursor);
        std::unique_ptr<QMenu> menu(ui::cutCopyMenu(&field));
        entry(menu.get(), "Cle&ar")->trigger();
        QCOMPARE(field.toPlainText(), QString());
    }
};

KELVARA_TEST(CutCopyTest);
#include "editfieldmenutest.moc"
