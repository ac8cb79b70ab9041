#pragma once

#include "store/diskcalls.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <random>

namespace kelvara::test {

// Stops the world at the Nth disk call (counting from 1, once armed) and then, in lose(), takes
// from the disk what a power cut there could take: of each file, the writes since its last sync
// in part (a random subset of its pages kept, the last page written torn), and of the folders'
// entries (creations, renames, links, removals) those since the last folder sync, newest first,
// the way a journalled file system commits them in order. Every call after the cut fails with an
// I/O error and changes nothing. Syncs are not made at all: what they keep is modelled.
class PowerCut : public store::DiskCallHook {
public:
    PowerCut(long cutAt, unsigned seed);
    ~PowerCut() override;
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;

    void arm() { armed_ = true; }
    long calls() const { return calls_; }
    bool cut() const { return cut_; }
    // Puts the disk in the state the cut left; call once the save has returned or thrown.
    void lose();
    // What lose() took, in words, for a failure message.
    const QStringList& losses() const { return losses_; }

    int before(const store::DiskCallArgs& args) override;
    void after(const store::DiskCallArgs& args, std::int64_t result) override;

private:
    // A file's content as a sync last left it (nullopt: it had no content there, being new), and
    // the pages written since.
    struct FileState {
        std::optional<QByteArray> synced;
        QSet<std::int64_t> pages;
        std::int64_t lastPage = -1;
    };
    // A change to a folder's entries, with what undoing it needs.
    struct EntryChange {
        store::DiskCall call;
        QString path;
        QString path2;
        std::optional<QByteArray> replaced; // the file a rename or removal took away
        bool durable = false;
    };

    // Notes what the call is about to change; returns what before() returns.
    int record(const store::DiskCallArgs& args, const QString& path);
    void track(const QString& path);
    void moveState(const QString& from, const QString& to);
    void undo(const EntryChange& change);
    void tearFile(const QString& path, const FileState& state);

    store::DiskCallHook* previous_;
    long cutAt_;
    std::mt19937 random_;
    bool armed_ = false;
    bool cut_ = false;
    long calls_ = 0;
    QHash<int, QString> openFiles_;
    QHash<QString, FileState> files_;
    QList<EntryChange> changes_;
    QStringList losses_;
    bool changeMade_ = false;
};

} // namespace kelvara::test
