/*
 * Keeps a model of what the disk would hold while a save runs, and later damages the real files to
 * match. before() sees a call first, counts it once armed, and has record() note the old content
 * or the changed folder entry; after() corrects the notes by the call's result. files_ holds the
 * synced content and the pages written since, changes_ the entry changes in order. lose() then
 * undoes some of the newest entry changes and tears the files still holding unsynced pages, so it
 * needs the complete record of the run.
 */
#include "powercut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>

namespace kelvara::test {

namespace {

constexpr std::int64_t pageSize = 4096;
constexpr std::int64_t sectorSize = 512;

// nullopt stands for no readable regular file, as distinct from an empty one. isFile is asked
// before opening, so a FIFO is never opened here.
std::optional<QByteArray> contentOf(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void putContent(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

QString fromNative(const char* path) {
    return path ? QFile::decodeName(path) : QString();
}

} // namespace

// The hook that was installed before is kept and put back by the destructor, so hooks have to be
// destroyed in the reverse order of their making.
PowerCut::PowerCut(long cutAt, unsigned seed)
    : previous_(store::setDiskCallHook(this)), cutAt_(cutAt), random_(seed) {}

PowerCut::~PowerCut() {
    store::setDiskCallHook(previous_);
}

// Must be called before the file changes: the first call takes the content as the synced state,
// and later ones leave that snapshot alone.
void PowerCut::track(const QString& path) {
    if (!files_.contains(path))
        files_.insert(path, FileState{contentOf(path), {}, -1});
}

void PowerCut::moveState(const QString& from, const QString& to) {
    QHash<QString, FileState> moved;
    for (auto it = files_.begin(); it != files_.end();) {
        // The slash keeps a rename of "/h/a" from catching "/h/ab", while "/h/a/x" does move to
        // "/h/b/x". Moved entries wait in a second hash, since inserting into the one being walked
        // would upset the iterator.
        if (it.key() == from || it.key().startsWith(from + '/')) {
            moved.insert(to + it.key().mid(from.size()), it.value());
            it = files_.erase(it);
        } else {
            ++it;
        }
    }
    // The state of a file that the rename replaced must not pass to the one now bearing its name.
    files_.remove(to);
    files_.insert(moved);
}

int PowerCut::before(const store::DiskCallArgs& args) {
    if (cut_)
        return EIO;
    // Calls count from 1, so a cutAt of 0 never cuts and the object merely counts. The call at the
    // cut fails before it is recorded.
    if (armed_ && ++calls_ == cutAt_) {
        cut_ = true;
        return EIO;
    }
    const QString path = args.fd >= 0 ? openFiles_.value(args.fd) : fromNative(args.path);
    // Calls made before arming are recorded too, because their unsynced writes can also be lost.
    // The growth of the list tells after() whether there is an entry to take back should the call
    // fail.
    const qsizetype changes = changes_.size();
    const int action = record(args, path);
    changeMade_ = changes_.size() > changes;
    return action;
}

int PowerCut::record(const store::DiskCallArgs& args, const QString& path) {
    switch (args.call) {
    case store::DiskCall::Sync:
        track(path);
        files_[path] = FileState{contentOf(path), {}, -1};
        return skipped;
    case store::DiskCall::FolderSync:
        // Entries reach the disk in the order they were made: a folder's sync keeps its own
        // changes and every change before them.
        for (qsizetype i = changes_.size() - 1; i >= 0; --i)
            if (folderOf(changes_[i].path2.isEmpty() ? changes_[i].path : changes_[i].path2) ==
                    QDir(path).absolutePath() ||
                folderOf(changes_[i].path) == QDir(path).absolutePath()) {
                for (qsizetype j = 0; j <= i; ++j)
                    changes_[j].durable = true;
                break;
            }
        return skipped;
    case store::DiskCall::Write: {
        track(path);
        FileState& state = files_[path];
        // A write of 200 bytes at offset 4000 ends at byte 4199 and marks pages 0 and 1. The max
        // keeps an empty write from ending before its own offset.
        const std::int64_t last = (args.offset + std::max<std::int64_t>(args.length, 1) - 1);
        for (std::int64_t page = args.offset / pageSize; page <= last / pageSize; ++page)
            state.pages.insert(page);
        state.lastPage = last / pageSize;
        return 0;
    }
    case store::DiskCall::Truncate: {
        track(path);
        FileState& state = files_[path];
        const std::int64_t size = QFileInfo(path).size();
        // Marks the pages between the old and the new size: cutting 10000 bytes to 5000 marks
        // pages 1 and 2. The size is read before the call is made, so it is still the old one.
        for (std::int64_t page = std::min(size, args.length) / pageSize;
             page <= std::max(size, args.length) / pageSize; ++page)
            state.pages.insert(page);
        return 0;
    }
    case store::DiskCall::Open:
        if ((args.flags & O_CREAT) && !QFileInfo::exists(path))
            changes_.append({store::DiskCall::Open, path, {}, std::nullopt});
        if (args.flags & (O_CREAT | O_TRUNC)) {
            track(path);
            // Page 0 is marked even when the size is 0, so a file just created counts as unsynced.
            for (std::int64_t page = 0; page <= QFileInfo(path).size() / pageSize; ++page)
                files_[path].pages.insert(page);
        }
        return 0;
    case store::DiskCall::Rename: {
        const QString to = fromNative(args.path2);
        // What comes back after an undo is the replaced file's synced content, not writes that
        // never reached the disk. It has to be read now, before the rename takes it away.
        const auto replaced = files_.contains(to) ? files_[to].synced : contentOf(to);
        changes_.append({store::DiskCall::Rename, path, to, replaced});
        return 0;
    }
    case store::DiskCall::Link:
        changes_.append({store::DiskCall::Link, path, fromNative(args.path2), std::nullopt});
        return 0;
    case store::DiskCall::Unlink: {
        const auto replaced = files_.contains(path) ? files_[path].synced : contentOf(path);
        changes_.append({store::DiskCall::Unlink, path, {}, replaced});
        return 0;
    }
    }
    return 0;
}

void PowerCut::after(const store::DiskCallArgs& args, std::int64_t result) {
    if (result < 0) {
        // What failed changed nothing; an open that failed created nothing.
        if (std::exchange(changeMade_, false))
            changes_.removeLast();
        return;
    }
    if (args.call == store::DiskCall::Open)
        openFiles_.insert(int(result), fromNative(args.path));
    else if (args.call == store::DiskCall::Rename)
        moveState(fromNative(args.path), fromNative(args.path2));
    else if (args.call == store::DiskCall::Unlink)
        files_.remove(fromNative(args.path));
}

// Relies on newer changes having been undone already, so that the paths are as this change left
// them.
void PowerCut::undo(const EntryChange& change) {
    switch (change.call) {
    case store::DiskCall::Open:
        QFile::remove(change.path);
        files_.remove(change.path);
        losses_.append("created " + change.path);
        break;
    case store::DiskCall::Rename:
        // The file goes back to its old name first; restoring the replaced content before that
        // would overwrite it. Without replaced content the target name is left absent.
        std::rename(QFile::encodeName(change.path2).constData(),
                    QFile::encodeName(change.path).constData());
        moveState(change.path2, change.path);
        if (change.replaced) {
            putContent(change.path2, *change.replaced);
            files_.insert(change.path2, FileState{change.replaced, {}, -1});
        }
        losses_.append("renamed " + change.path + " to " + change.path2);
        break;
    case store::DiskCall::Link:
        QFile::remove(change.path2);
        losses_.append("linked " + change.path2);
        break;
    case store::DiskCall::Unlink:
        if (change.replaced) {
            putContent(change.path, *change.replaced);
            files_.insert(change.path, FileState{change.replaced, {}, -1});
        }
        losses_.append("removed " + change.path);
        break;
    default:
        break;
    }
}

void PowerCut::tearFile(const QString& path, const FileState& state) {
    const auto current = contentOf(path);
    if (!current)
        return;
    const QByteArray synced = state.synced.value_or(QByteArray());
    // The length may or may not have reached the disk, so either the present or the synced one is
    // taken. For a file never synced the latter is 0.
    const qsizetype size = random_() % 2 ? current->size() : synced.size();
    QByteArray torn(size, '\0');
    int kept = 0;
    int lost = 0;
    for (std::int64_t page = 0; page * pageSize < size; ++page) {
        const std::int64_t from = page * pageSize;
        const std::int64_t length = std::min<std::int64_t>(pageSize, size - from);
        QByteArray bytes = current->mid(from, length);
        if (state.pages.contains(page)) {
            // Where the synced content is shorter, a lost page reads as zeros.
            const QByteArray old = synced.mid(from, length).leftJustified(length, '\0');
            std::int64_t newPart = random_() % 2 ? length : 0;
            if (page == state.lastPage)
                newPart = std::int64_t(random_() % (pageSize / sectorSize + 1)) * sectorSize;
            // A short page at the end of the file can't keep more than its length: 100 bytes with
            // one sector drawn count as kept whole.
            newPart = std::min(newPart, length);
            bytes = bytes.left(newPart).leftJustified(newPart, '\0') + old.mid(newPart);
            ++(newPart == length ? kept : lost);
        }
        torn.replace(from, length, bytes);
    }
    putContent(path, torn);
    losses_.append(QStringLiteral("%1: %2 bytes of %3 kept, %4 written pages lost or torn, %5 kept")
                       .arg(path)
                       .arg(size)
                       .arg(current->size())
                       .arg(lost)
                       .arg(kept));
}

void PowerCut::lose() {
    qsizetype durable = 0;
    for (qsizetype i = 0; i < changes_.size(); ++i)
        if (changes_[i].durable)
            durable = i + 1;
    // The number of changes kept lies between the durable ones and all of them. With 5 changes, 2
    // of them durable, the draw adds 0 to 3; adding 1 keeps 3 and undoes the fifth, then the
    // fourth.
    const qsizetype keep =
        durable + qsizetype(random_() % std::uint32_t(changes_.size() - durable + 1));
    for (qsizetype i = changes_.size() - 1; i >= keep; --i)
        undo(changes_[i]);
    // Tearing waits for the undoing, which moves or drops file states so that they match the names
    // left on the disk.
    for (auto it = files_.cbegin(); it != files_.cend(); ++it)
        if (!it.value().pages.isEmpty())
            tearFile(it.key(), it.value());
}

} // namespace kelvara::test
