// kelvara-table: looks into a table file from the command line.
//   info FILE   header, counts, fields and tags
//   dump FILE   the live records as CSV, with a header row
//   check FILE  "ok" when the table is sound, otherwise one line per fault
//   backup HOME FILE, restore HOME FILE: the whole journal of a home into or out of a zip file,
//     run by kelvara-table-journal
//   --version, --help

#include "data/homefolder.h"
#include "data/restoremark.h"
#include "store/csvdump.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablecheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits.h>
#include <string>
#include <unistd.h>

using namespace kelvara::store;

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

constexpr const char* usageText =
    "usage: kelvara-table info FILE    show the table's header, fields and tags\n"
    "       kelvara-table dump FILE    write the live records as CSV\n"
    "       kelvara-table check FILE   check the table and list what is damaged\n"
    "       kelvara-table backup HOME FILE    write the journal of a home into a zip file\n"
    "       kelvara-table restore HOME FILE   restore a journal from such a zip file\n"
    "       kelvara-table --version | --help\n";

int usage() {
    err() << usageText;
    err().flush();
    return 2;
}

// --version and --help answer on standard output; -1 for any other command line.
int versionOrHelp(const QStringList& args) {
    if (args == QStringList{QStringLiteral("--version")})
        out() << "kelvara-table " << KELVARA_VERSION << "\n";
    else if (args == QStringList{QStringLiteral("--help")})
        out() << usageText;
    else
        return -1;
    out().flush();
    return 0;
}

QString hex(int value) {
    return QStringLiteral("0x%1").arg(value, 2, 16, QChar('0'));
}

int info(const QString& path) {
    const TableInfo t = inspectTable(path);
    out() << "file: " << t.path << "\n"
          << "version: " << hex(t.version) << " (" << t.versionName << ")\n"
          << "code page: " << hex(t.codePageMark) << " (" << t.codePage << ")\n"
          << "memo file: " << (t.memoPath.isEmpty() ? QStringLiteral("none") : t.memoPath) << "\n"
          << "records: " << t.records << " (header: " << t.headerRecordCount << ")\n"
          << "live: " << t.records - t.deleted << "\n"
          << "deleted: " << t.deleted << "\n"
          << "fields: " << t.fields.size() << "\n";
    for (const FieldDef& f : t.fields)
        out() << "  " << f.name << " " << char(f.type) << " " << f.length << " " << f.decimals
              << "\n";
    if (t.foreignTagFile)
        out() << "tags: none (the index file is another program's and is ignored)\n";
    else if (!t.tagFileDamage.isEmpty())
        out() << "tags: none (" << t.tagFileDamage << "; the next index build writes it anew)\n";
    else
        out() << "tags: " << t.tags.size() << "\n";
    for (int i = 0; i < t.tags.size(); ++i)
        out() << "  " << i + 1 << " " << t.tags[i].name << " " << t.tags[i].expression << "\n";
    return 0;
}

// The dump's blocks go straight to standard output, past the stream buffers.
void writeOut(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw StoreError(
                QStringLiteral("Cannot write the dump: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(written < 0 ? errno : EIO))));
        bytes += written;
        length -= std::size_t(written);
    }
}

int dump(const QString& path) {
    dumpCsv(path, writeOut);
    return 0;
}

int check(const QString& path) {
    const QStringList faults = checkTable(path);
    if (faults.isEmpty()) {
        out() << "ok\n";
        return 0;
    }
    for (const QString& fault : faults)
        out() << fault << "\n";
    return 1;
}

// Reading never writes, so a restore cut short is not finished here; the reader hears of it.
void warnOfPendingRestore(const QString& path) {
    const QDir folder = QFileInfo(path).absoluteDir();
    const kelvara::data::HomeFolder home(QFileInfo(folder.absolutePath()).absolutePath());
    if (folder.dirName() != "dbf" || !kelvara::data::RestoreMark::isPending(home))
        return;
    err() << "A restore of the journal in " << home.path()
          << " was cut short; its tables may be part old, part new until the next start of "
             "Kelvara (or kelvara-table backup or restore) finishes it.\n";
    err().flush();
}

// Ends the process once its output is out, without the libraries' exit handlers: a table command
// holds nothing that needs them, and they take a good part of a short command's time.
[[noreturn]] void exitNow(int rc) {
    out().flush();
    err().flush();
    std::fflush(nullptr);
    ::_exit(rc);
}

// The journal program's fixed place relative to this one's, never a path from outside.
std::string journalProgram() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    const std::string path(self, std::size_t(length));
    return path.substr(0, path.rfind('/') + 1) + KELVARA_JOURNAL_PROGRAM;
}

// backup and restore: the journal program in this one's place; returns only when it cannot start.
int runJournalProgram(char** argv) {
    const std::string program = journalProgram();
    ::execv(program.c_str(), argv);
    err() << "Cannot start " << QString::fromStdString(program) << ": "
          << QString::fromLocal8Bit(std::strerror(errno)) << "\n";
    err().flush();
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (const int rc = versionOrHelp(args); rc >= 0)
        return rc;
    if (args.size() == 3 && (args[0] == "backup" || args[0] == "restore"))
        return runJournalProgram(argv);
    if (args.size() != 2)
        return usage();
    const QString& command = args[0];
    const QString& path = args[1];
    if (command != "info" && command != "dump" && command != "check")
        return usage();
    warnOfPendingRestore(path);
    try {
        exitNow(command == "info" ? info(path) : command == "dump" ? dump(path) : check(path));
    } catch (const StoreError& e) {
        out().flush();
        err() << e.message() << "\n";
        exitNow(1);
    }
}
