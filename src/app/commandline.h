#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace kelvara::app {

// The program's command line: --help, --version, --home FOLDER, and the start-up argument,
// where any other word or unknown option makes start-up rebuild every index file.
class CommandLine {
public:
    enum class Action { Run, Help, Version, Error };

    // arguments as the program got them, its own name first.
    explicit CommandLine(const QStringList& arguments);

    Action action() const { return action_; }
    QString errorText() const { return parser_.errorText(); }
    QString helpText() const { return parser_.helpText(); }
    static QString versionText();

    // The home folder given with --home, empty when none was.
    QString home() const { return parser_.value(homeOption_); }
    // The start-up argument: the first word or unknown option; empty when there is none.
    QString startArgument() const;
    // What start-up takes: "--home" and its folder when one was given, then the argument.
    QStringList startupArguments() const;

private:
    QCommandLineParser parser_;
    QCommandLineOption homeOption_;
    Action action_ = Action::Run;
};

} // namespace kelvara::app
