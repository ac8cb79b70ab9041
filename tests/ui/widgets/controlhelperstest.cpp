/*
 * Checks two helper functions, one that makes a label tied to an input box and one that makes a
 * button in a dialog, by reading back the properties of the widgets they return.
 */
#include "common/testregistry.h"
#include "ui/widgets/buddylabel.h"
#include "ui/widgets/pushbutton.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kelvara;

class ControlHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void aLabelNamesItsBuddy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("plain") << "Location"
                               << "Location";
        QTest::newRow("with an & key") << "&Location"
                                       << "Location";
    }
    void aLabelNamesItsBuddy() {
        QFETCH(QString, text);
        QFETCH(QString, accessibleName);
        QWidget form;
        auto* box = new QLineEdit(&form);
        QLabel* made = ui::label(text, box, &form);
        QCOMPARE(made->parent(), &form);
        // The label keeps the & that marks its access key, while the name given to the box has it
        // removed: "&Location" stays on the label and "Location" is what the box reports to
        // assistive tools.
        QCOMPARE(made->text(), text);
        QCOMPARE(made->buddy(), box);
        QCOMPARE(box->accessibleName(), accessibleName);
    }

    // In a dialog a button is auto-default unless told otherwise; Enter must not press it.
    void aButtonHasItsNameAndCaptionAndIsNotAutoDefault() {
        QDialog dialog;
        QPushButton* made = ui::button({.name = "cmdsave", .caption = "&Save"}, &dialog);
        QCOMPARE(made->objectName(), QString("cmdsave"));
        QCOMPARE(made->text(), QString("&Save"));
        QVERIFY(!made->autoDefault());
    }
};

KELVARA_TEST(ControlHelpersTest);
#include "controlhelperstest.moc"
