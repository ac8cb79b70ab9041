/*
 * Tests that, while a ReturnPressesButton object exists, Return and keypad Enter click the button
 * that has the focus. The test runs once per key on a dialog with a default and an ordinary
 * button, and counts the clicks of both with signal spies.
 */
#include "ui/widgets/returnpressesbutton.h"
#include "common/testregistry.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using kelvara::ui::ReturnPressesButton;

class ReturnPressesButtonTest : public QObject {
    Q_OBJECT
private slots:
    // Return and Enter press the focused button as Space does; a dialog's default button still
    // answers Enter pressed elsewhere, and once only.
    void returnAndEnterPressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        // Qt reports the Enter key of the number pad with the keypad modifier, so the row sends
        // both.
        QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void returnAndEnterPressTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Nothing refers to this object again; the name keeps it alive until the test function
        // ends.
        const ReturnPressesButton installed;
        QDialog window;
        auto* save = new QPushButton("&Save", &window);
        auto* other = new QPushButton("&Other", &window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(save);
        layout->addWidget(other);
        // With auto-default off, focusing a button does not make it the default, so Save stays the
        // default while Other has the focus.
        save->setAutoDefault(false);
        save->setDefault(true);
        other->setAutoDefault(false);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy saved(save, &QPushButton::clicked);
        QSignalSpy pressed(other, &QPushButton::clicked);
        other->setFocus();
        QTest::keyClick(other, Qt::Key(key), modifiers);
        QTRY_COMPARE(pressed.count(), 1);
        QCOMPARE(saved.count(), 0);
        save->setFocus();
        QTest::keyClick(save, Qt::Key(key), modifiers);
        QTRY_COMPARE(saved.count(), 1);
        // QTRY_COMPARE returns as soon as the count reaches 1; the wait gives a second click time
        // to arrive and be counted.
        QTest::qWait(200);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(pressed.count(), 1);
    }
};

KELVARA_TEST(ReturnPressesButtonTest);
#include "returnpressesbuttontest.moc"
