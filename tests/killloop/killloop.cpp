/*
 * Runs the driver program as a child process, kills it at a random moment after a chosen kind of
 * step begins, and has further child processes judge what is left on disk. Control goes from run
 * to killOnce, then mostly to check, and on some rounds to compareReaders; a failure found there
 * is thrown through fail and ends the loop in run. Child holds a process and its output pipe, and
 * the step times read from the driver's pipe set the length of later delays.
 */
#include "killloop.h"

#include "journalmodel.h"
#include "store/storeerror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace kelvara::killloop {

namespace {

// The kinds a kill aims at, in turn.
const QStringList aims{"start",      "append",     "edit",       "delete",     "bulkdelete",
                       "pack",       "indexbuild", "conversion", "backup",     "restore",
                       "firststart", "huntcheck",  "gpxexport",  "preferences"};

// How long the driver may go without a word before it counts as hung.
constexpr int quietLimitMs = 60000;

// A program started with its output going into a pipe (or a file) and its errors into a file.
class Child {
public:
    // The argument strings are made ready before the fork, so that the new process has only
    // descriptors to set and a program to start. argv points into words, which must therefore stay
    // unchanged until execv. execv searches no PATH, so the first argument has to be a path.
    Child(const QStringList& args, const QString& errors) {
        int fds[2];
        if (::pipe(fds) != 0)
            throw store::StoreError("Cannot make a pipe");
        const QByteArray errorFile = QFile::encodeName(errors);
        QList<QByteArray> words;
        for (const QString& arg : args)
            words.append(QFile::encodeName(arg));
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // Both processes hold both pipe ends after this. The parent must close its write end, or
        // its reads would never see the end of the child's output. The child leaves by _exit if
        // execv fails, so that it runs none of the parent's exit handlers.
        pid_ = ::fork();
        if (pid_ == 0) {
            const int err = ::open(errorFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fds[1], 1);
            ::dup2(err, 2);
            ::close(fds[0]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
        if (pid_ < 0)
            throw store::StoreError("Cannot start " + args.first());
    }
    ~Child() {
        // A child not yet waited for is killed and reaped here, so an exception leaves no process
        // behind.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line the child writes; false at its end, or when it says nothing for too long.
    bool readLine(QByteArray& line) {
        for (;;) {
            const int end = buffer_.indexOf('\n');
            if (end >= 0) {
                line = buffer_.left(end);
                buffer_.remove(0, end + 1);
                return true;
            }
            // Lines already in the buffer are handed out before any waiting. The limit counts
            // afresh for each wait, not for the whole run.
            pollfd wait{out_, POLLIN, 0};
            if (::poll(&wait, 1, quietLimitMs) <= 0)
                return false;
            char chunk[4096];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            // An unfinished last line stays in buffer_, where readAll picks it up.
            if (n <= 0)
                return false;
            buffer_.append(chunk, n);
        }
    }
    QByteArray readAll() {
        QByteArray all;
        QByteArray line;
        while (readLine(line))
            all += line + '\n';
        return all + buffer_;
    }

    // Call this before wait, which sets pid_ to -1; a signal to -1 goes to every process the user
    // may signal.
    void kill() { ::kill(pid_, SIGKILL); }
    // The wait status of the child's end.
    int wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    QByteArray buffer_;
};

void sleepMicroseconds(long micros) {
    // The nanosecond part must stay below one second: 2500000 becomes 2 s and 500000000 ns. After
    // a signal, nanosleep has put the time left into delay, so the loop sleeps only the rest.
    timespec delay{micros / 1000000, (micros % 1000000) * 1000};
    while (::nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

QString contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed()
                                          : QString();
}

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.left(end);
}

// The hunts as the readers give them: text without trailing blanks.
Hunts asReadersSeeThem(Hunts hunts) {
    for (Hunt& hunt : hunts) {
        hunt.details = withoutTrailingBlanks(hunt.details);
        hunt.detailstr = withoutTrailingBlanks(hunt.detailstr);
    }
    return hunts;
}

// The hunts one reader saw: its live records by key.
Hunts readerHunts(const QJsonArray& records) {
    Hunts found;
    for (const QJsonValue& record : records) {
        const QJsonObject values = record.toObject();
        const int status = values["status"].toInt();
        // The key a check's record has in its table is not known to the model, so the record is
        // filed under its hunt, status and quantity, as huntsAfter does.
        found.insert(recordKey(values["huntkey"].toString(), values["remakefrom"].toString(),
                               status, values["qty"].toInt()),
                     {status, values["details"].toString(), values["detailstr"].toString()});
    }
    return found;
}

// The first hunt two sets tell apart, for a message.
QString firstDifference(const Hunts& found, const Hunts& wanted) {
    // Status -1 stands for a missing hunt, as the model never gives it. The second loop finds
    // hunts that only the reader saw.
    for (auto it = wanted.begin(); it != wanted.end(); ++it)
        if (found.value(it.key(), Hunt{-1, {}, {}}) != it.value())
            return it.key();
    for (auto it = found.begin(); it != found.end(); ++it)
        if (!wanted.contains(it.key()))
            return it.key();
    return {};
}

} // namespace

KillLoop::KillLoop(const LoopSetup& setup) : setup_(setup), random_(setup.seed) {}

[[noreturn]] void KillLoop::fail(int n, const QString& what) {
    throw store::StoreError(QStringLiteral("killloop: %1 after kill %2").arg(what).arg(n));
}

// Adds the time of a step the driver says it ended to its kind's; returns the kind, or nothing
// for another line.
QString KillLoop::noteEnd(const QByteArray& line) {
    const QList<QByteArray> words = line.split(' ');
    if (words.value(0) != "end" || words.size() != 3)
        return {};
    const QString kind = QString::fromLatin1(words[1]);
    spans_[kind].total += words[2].toDouble();
    ++spans_[kind].count;
    return kind;
}

void KillLoop::killOnce(int n) {
    const QString aim = aims[n % aims.size()];
    ++aimed_[aim];
    const QString errors = setup_.work + "/run-errors";
    Child driver({setup_.driver, "run", setup_.home}, errors);
    const QByteArray begun = "begin " + aim.toLatin1();
    QByteArray line;
    // Rare kinds such as a backup come once in 64 changes, so many steps may pass first; their
    // times still feed the averages.
    while (line != begun) {
        if (driver.readLine(line)) {
            noteEnd(line);
        } else {
            driver.kill();
            const int status = driver.wait();
            fail(n, QStringLiteral("the driver ended (status %1) or went quiet before a step "
                                   "of kind %2:\n%3")
                        .arg(status)
                        .arg(aim, contents(errors)));
        }
    }
    // The added 1 keeps the divisor above zero and lets the delay reach the average: with no time
    // measured yet, it is 0 to 2000 microseconds.
    const long span = long(spans_[aim].average()) + 1;
    sleepMicroseconds(long(rand_r(&random_) % span));
    driver.kill();
    // What the driver wrote before it died is still in the pipe. noteEnd stands first in the
    // condition so that it runs for every line, even after the aimed step was found to have ended.
    bool aimedStepEnded = false;
    while (driver.readLine(line))
        aimedStepEnded = noteEnd(line) == aim || aimedStepEnded;
    if (!aimedStepEnded)
        ++insideStep_[aim];
    const int status = driver.wait();
    // A driver that stopped on an error before the signal came counts as a failure, although it is
    // just as dead.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        fail(n, QStringLiteral("the driver ended by itself (status %1):\n%2")
                    .arg(status)
                    .arg(contents(errors)));
}

int KillLoop::check(int n) {
    const QString errors = setup_.work + "/check-errors";
    Child checker({setup_.driver, "check", setup_.home}, errors);
    const QByteArray said = checker.readAll();
    const int status = checker.wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(n, "the check failed:\n" + contents(errors));
    return said.trimmed().toInt();
}

// Both readers must open every table and see in the hunts exactly what the engine sees.
void KillLoop::compareReaders(int n, int seq) {
    const QString errors = setup_.work + "/reader-errors";
    Child reader({"/usr/bin/python3", setup_.reader, QDir(setup_.home).filePath("dbf")}, errors);
    const QByteArray said = reader.readAll();
    const int status = reader.wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(n, "python3-dbf or dbfread could not read the tables:\n" + contents(errors));
    const QJsonObject readers = QJsonDocument::fromJson(said).object();
    const Hunts wanted = asReadersSeeThem(huntsAfter(seq));
    for (const QString& name : {QStringLiteral("dbf"), QStringLiteral("dbfread")}) {
        const Hunts found = readerHunts(readers[name].toArray());
        if (found != wanted)
            fail(n, QStringLiteral("%1 sees %2 hunts where change %3 left %4; they differ in %5")
                        .arg(name)
                        .arg(found.size())
                        .arg(seq)
                        .arg(wanted.size())
                        .arg(firstDifference(found, wanted)));
    }
}

int KillLoop::run() {
    QElapsedTimer clock;
    clock.start();
    try {
        for (int n = 1; n <= setup_.kills; ++n) {
            killOnce(n);
            // A start aimed at next finishes what this kill left; the check follows that one.
            if (n < setup_.kills && aims[(n + 1) % aims.size()] == "start")
                continue;
            // Kills 13, 27, 41 and so on do not get here unless they are the last. They are odd,
            // so every 20th kill still gets its comparison.
            lastSeq_ = check(n);
            if (n % 20 == 0)
                compareReaders(n, lastSeq_);
        }
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    std::printf("killloop: %d kills, every one survived; %d changes made, in %lld s\n",
                setup_.kills, lastSeq_, clock.elapsed() / 1000);
    // Times go from microseconds to milliseconds; a kind never timed shows the default 2.0.
    for (const QString& aim : aims)
        std::printf("  %-10s %4d kills, %4d inside the step (it takes %.1f ms)\n", qPrintable(aim),
                    aimed_.value(aim), insideStep_.value(aim), spans_.value(aim).average() / 1000);
    return 0;
}

} // namespace kelvara::killloop
