#include "ui/widgets/editordetailsbox.h"
#include "common/testregistry.h"
#include "store/codepage.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

using namespace kelvara;

namespace {

void commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

} // namespace

class EditorDetailsBoxTest : public QObject {
    Q_OBJECT
private slots:
    // An input method commits text without key presses; what the tables cannot hold is refused
    // all the same, and what they can hold is taken.
    void inputMethodTextIsFiltered() {
        ui::EditorDetailsBox box(store::CodePage::windows1252());
        box.show();
        box.setFocus();
        commit(&box, QString::fromUtf8("\xE6\xBC\xA2"));
        QCOMPARE(box.toPlainText(), QString());
        commit(&box, QString::fromUtf8("caf\xC3\xA9"));
        QCOMPARE(box.toPlainText(), QString::fromUtf8("caf\xC3\xA9"));
    }
};

KELVARA_TEST(EditorDetailsBoxTest);
#include "editordetailsboxtest.moc"
