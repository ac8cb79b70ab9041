/*
 * Turns the argument list into an action and the arguments start-up takes. The constructor does
 * all the parsing and picks the action; the other members read the parser's result afterwards, so
 * an object can be asked in any order.
 */
#include "app/commandline.h"

#include <QCoreApplication>

namespace kelvara::app {

namespace {

const char* description =
    "Kelvara, a hunting journal.\n"
    "\n"
    "The journal lives in the home folder: the folder given with --home, else the one named by\n"
    "the environment variable KELVARA_HOME, else ~/.local/share/kelvara.";

} // namespace

CommandLine::CommandLine(const QStringList& arguments)
    : homeOption_("home", "Keep the journal in <folder> instead of the usual home folder.",
                  "folder") {
    parser_.setApplicationDescription(description);
    const QCommandLineOption help = parser_.addHelpOption();
    const QCommandLineOption version = parser_.addVersionOption();
    parser_.addOption(homeOption_);
    parser_.addPositionalArgument("word",
                                  "Any word rebuilds every index file before the main "
                                  "window opens.",
                                  "[word]");
    // Unknown options are not refused: like any other word they ask for the index build.
    const bool parsed = parser_.parse(arguments);
    // Help wins over version when both are given. A failed parse counts as an error only when no
    // unknown option was seen: "--home" without its folder is refused, while "--rebuild" leaves
    // the action at Run.
    if (parser_.isSet(help) || parser_.isSet("help-all"))
        action_ = Action::Help;
    else if (parser_.isSet(version))
        action_ = Action::Version;
    else if (!parsed && parser_.unknownOptionNames().isEmpty())
        action_ = Action::Error;
}

// Reads the name and version set on QCoreApplication, so they must be set before this is called.
QString CommandLine::versionText() {
    return QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion();
}

// Words win over unknown options whatever their order: "-x now" gives "now". The parser reports
// option names without dashes, so one dash is put back and "--rebuild" comes out as "-rebuild".
QString CommandLine::startArgument() const {
    const QStringList words = parser_.positionalArguments();
    if (!words.isEmpty())
        return words.first();
    const QStringList unknown = parser_.unknownOptionNames();
    return unknown.isEmpty() ? QString() : "-" + unknown.first();
}

// For "--home /j now" the list is "--home", "/j", "now".
QStringList CommandLine::startupArguments() const {
    QStringList arguments;
    if (parser_.isSet(homeOption_))
        arguments << "--home" << home();
    const QString argument = startArgument();
    if (!argument.isEmpty())
        arguments << argument;
    return arguments;
}

} // namespace kelvara::app
