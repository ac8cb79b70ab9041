/*
 * Sets up a print queue with the CUPS command-line tools and finds the files printed on it. The
 * constructor checks the tools, the driver files, the lock, the scheduler and the queue in that
 * order, and stops with a skip reason or a fault when one of the first four fails. What it started
 * or added itself is kept in scheduler_ and addedQueue_, and the destructor undoes only that. A
 * test prints, calls waitUntilIdle and then asks printedFile for the result.
 */
#include "cupspdfqueue.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace kelvara::test {

namespace {

const char* const backend = "/usr/lib/cups/backend/cups-pdf";
const char* const ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
const char* const config = "/etc/cups/cups-pdf.conf";

// The sbin folders are listed because a user's PATH often lacks them. The search covers these four
// folders alone and gives an empty string when the tool is in none.
QString tool(const QString& name) {
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

// Runs a CUPS command; its exit code, and its output and messages in output.
int run(const QString& name, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool(name), arguments);
    // A command that cannot start or takes over 30 seconds gives -1, as a crash does below, so
    // callers only compare with 0.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool isRoot() {
    return geteuid() == 0;
}

} // namespace

CupsPdfQueue::CupsPdfQueue() {
    for (const char* name : {"cupsd", "lpadmin", "lpstat"})
        if (tool(name).isEmpty()) {
            skipReason_ = QStringLiteral("CUPS is not installed (scripts/setup.sh installs cups "
                                         "and printer-driver-cups-pdf)");
            return;
        }
    if (!QFileInfo::exists(backend) || !QFileInfo::exists(ppd)) {
        skipReason_ = QStringLiteral("the PDF printer is not installed (scripts/setup.sh installs "
                                     "printer-driver-cups-pdf)");
        return;
    }
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath("kelvara-cups-pdf-queue.lock"));
    if (!lock_->tryLock(300000)) {
        fault_ = QStringLiteral("another test kept the print queue for five minutes");
        return;
    }
    // A scheduler that already runs is used as it is: scheduler_ stays null, and the destructor
    // leaves it running. This comes before the queue check because lpstat needs a scheduler to
    // answer.
    if (!schedulerRuns() && !startScheduler())
        return;
    // A queue that is already there is reused and not removed at the end, as addedQueue_ stays
    // false.
    if (run("lpstat", {"-p", name}) != 0)
        addQueue();
}

CupsPdfQueue::~CupsPdfQueue() {
    // The queue goes first, since lpadmin needs the scheduler that is stopped next.
    if (addedQueue_)
        run("lpadmin", {"-x", name});
    if (scheduler_) {
        scheduler_->terminate();
        if (!scheduler_->waitForFinished(10000))
            scheduler_->kill();
        scheduler_->waitForFinished();
    }
}

bool CupsPdfQueue::schedulerRuns() const {
    QString output;
    // The text is checked as well as the exit code; "scheduler is not running" does not contain
    // the phrase.
    return run("lpstat", {"-r"}, &output) == 0 && output.contains("scheduler is running");
}

bool CupsPdfQueue::startScheduler() {
    if (!isRoot()) {
        skipReason_ = QStringLiteral("the CUPS scheduler is not running and only root can start "
                                     "it (sudo service cups start)");
        return false;
    }
    scheduler_ = std::make_unique<QProcess>();
    scheduler_->setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so it remains this QProcess's child and the
    // destructor can stop it.
    scheduler_->start(tool("cupsd"), {"-f"});
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (schedulerRuns())
            return true;
        // A cupsd that has ended will not answer any more, so the rest of the 20 seconds is not
        // waited out.
        if (scheduler_->state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    fault_ = QStringLiteral("cupsd did not start: %1")
                 .arg(QString::fromLocal8Bit(scheduler_->readAll()).trimmed());
    return false;
}

bool CupsPdfQueue::addQueue() {
    QString output;
    // -E has to follow -p: there it enables the queue and lets it accept jobs, while before -p it
    // asks for encryption.
    if (run("lpadmin", {"-p", name, "-v", "cups-pdf:/", "-P", ppd, "-o",
                        "pdftops-renderer-default=pdftocairo", "-E"},
            &output) != 0) {
        const QString reason = QStringLiteral("lpadmin could not add the queue: %1").arg(output);
        (isRoot() ? fault_ : skipReason_) = reason;
        return false;
    }
    addedQueue_ = true;
    return true;
}

bool CupsPdfQueue::waitUntilIdle(int seconds) const {
    const QDeadlineTimer deadline(seconds * 1000);
    QString jobs;
    // The jobs are read before the deadline is looked at, so an idle queue gives true even for 0
    // seconds.
    while (run("lpstat", {"-o", name}, &jobs) == 0 && !jobs.isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

// Where cups-pdf puts a user's files: its configuration's Out folder, ${HOME}/PDF unless it says
// otherwise, with the user's home and name put in.
QDir CupsPdfQueue::outputFolder() const {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile file(config);
    // An unreadable configuration leaves the default. Among several Out lines the last one counts,
    // and a line starting with # does not match.
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("Out "))
                out = QString::fromLocal8Bit(line.mid(4)).trimmed();
    const passwd* user = getpwuid(geteuid());
    if (user)
        out.replace("${HOME}", QString::fromLocal8Bit(user->pw_dir))
            .replace("${USER}", QString::fromLocal8Bit(user->pw_name));
    return QDir(out);
}

QString CupsPdfQueue::printedFile(const QString& token) const {
    const QDir folder = outputFolder();
    // The first match is returned, so the token must be unique to the job.
    for (const QFileInfo& file : folder.entryInfoList({"*.pdf"}, QDir::Files))
        if (file.fileName().contains(token, Qt::CaseInsensitive))
            return file.filePath();
    return {};
}

} // namespace kelvara::test
