/*
 * Checks which action and startup arguments the parser makes of a command line, and what the help
 * text mentions. parse_data fills a table, and QTest runs parse once for each of its rows.
 */
#include "app/commandline.h"
#include "common/testregistry.h"

#include <QTest>

using namespace kelvara;
using Action = app::CommandLine::Action;

// QTest keeps the table's values by meta type, so addColumn and QFETCH need the enum declared as
// one.
Q_DECLARE_METATYPE(app::CommandLine::Action)

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("startup");
        QTest::newRow("nothing") << QStringList{} << Action::Run << QStringList{};
        QTest::newRow("home") << QStringList{"--home", "/j"} << Action::Run
                              << QStringList{"--home", "/j"};
        // The form with = is split, so both spellings give the same two startup arguments.
        QTest::newRow("home with =") << QStringList{"--home=/j", "maint"} << Action::Run
                                     << QStringList{"--home", "/j", "maint"};
        // Only the folder belongs to --home; the word behind it is kept as the startup word.
        QTest::newRow("word after home") << QStringList{"--home", "/j", "rebuild"} << Action::Run
                                         << QStringList{"--home", "/j", "rebuild"};
        QTest::newRow("a word") << QStringList{"maint"} << Action::Run << QStringList{"maint"};
        QTest::newRow("only the first word")
            << QStringList{"one", "two"} << Action::Run << QStringList{"one"};
        // An empty word counts as no word at all.
        QTest::newRow("empty word") << QStringList{""} << Action::Run << QStringList{};
        // An unknown option is no error: it is passed on as the startup word with one dash fewer.
        QTest::newRow("unknown option")
            << QStringList{"--rebuild"} << Action::Run << QStringList{"-rebuild"};
        QTest::newRow("help") << QStringList{"--help"} << Action::Help << QStringList{};
        // Asking for help does not drop the home folder from the startup arguments.
        QTest::newRow("-h") << QStringList{"-h", "--home", "/j"} << Action::Help
                            << QStringList{"--home", "/j"};
        QTest::newRow("help-all") << QStringList{"--help-all"} << Action::Help << QStringList{};
        QTest::newRow("version") << QStringList{"--version"} << Action::Version << QStringList{};
        QTest::newRow("-v") << QStringList{"-v"} << Action::Version << QStringList{};
        // The one row that expects an error; its startup column is not compared.
        QTest::newRow("home without folder")
            << QStringList{"--home"} << Action::Error << QStringList{};
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QStringList, startup);
        // The program's name goes first, as in argv, and must not turn up among the startup
        // arguments.
        const app::CommandLine line(QStringList{"kelvara"} + arguments);
        QCOMPARE(line.action(), action);
        if (action == Action::Error)
            QVERIFY2(line.errorText().contains("home"), qPrintable(line.errorText()));
        else
            QCOMPARE(line.startupArguments(), startup);
    }

    void helpNamesTheOptionsAndTheHome() {
        const QString help = app::CommandLine(QStringList{"kelvara", "--help"}).helpText();
        // Looks for single phrases, so the wording around them may change; a missing phrase is
        // itself the failure message.
        for (const char* words : {"--help", "--version", "--home <folder>", "KELVARA_HOME",
                                  "~/.local/share/kelvara", "index file"})
            QVERIFY2(help.contains(words), words);
    }
};

KELVARA_TEST(CommandLineTest);
#include "commandlinetest.moc"
