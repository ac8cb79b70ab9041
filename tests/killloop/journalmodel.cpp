#include "journalmodel.h"

namespace kelvara::killloop {

namespace {
constexpr int period = 12;

// Edits write long memos now and then, so that a kill finds the memo file being written.
int edited(int seq) {
    return seq % 24 == 5 ? 400000 + seq % 300 : seq % 300;
}
} // namespace

Step stepOf(int seq) {
    const int round = seq / period % 4;
    switch (seq % period) {
    case 1:
        return round == 1 ? Step::Backup : Step::Append;
    case 8:
        return round == 1 ? Step::Restore : Step::Append;
    case 3:
        return round == 3 ? Step::FirstStart : Step::Append;
    case 5:
    case 9:
        return Step::Edit;
    case 6:
        return Step::Delete;
    case 10:
        return Step::BulkDelete;
    case 11: {
        const Step rounds[] = {Step::IndexBuild, Step::Pack, Step::Conversion, Step::Pack};
        return rounds[round];
    }
    default:
        return Step::Append;
    }
}

QString stepName(Step step) {
    switch (step) {
    case Step::Append:
        return "append";
    case Step::Edit:
        return "edit";
    case Step::Delete:
        return "delete";
    case Step::BulkDelete:
        return "bulkdelete";
    case Step::Pack:
        return "pack";
    case Step::IndexBuild:
        return "indexbuild";
    case Step::Conversion:
        return "conversion";
    case Step::FirstStart:
        return "firststart";
    case Step::Backup:
        return "backup";
    case Step::Restore:
        return "restore";
    }
    return {};
}

namespace {
int lastOf(Step step, int seq) {
    for (int n = seq; n > 0; --n)
        if (stepOf(n) == step)
            return n;
    return 0;
}
} // namespace

int lastFirstStart(int seq) {
    return lastOf(Step::FirstStart, seq);
}

int lastBackup(int seq) {
    return lastOf(Step::Backup, seq);
}

QString huntKey(int seq) {
    return QStringLiteral("K%1").arg(seq, 9, 10, QChar('0'));
}

QStringList bulkDeleted(int seq, const Hunts& hunts) {
    QStringList keys;
    for (auto it = hunts.begin(); it != hunts.end(); ++it)
        if (it.key().mid(1).toInt() < seq - 20 && it.key().mid(1).toInt() % 3 == seq % 3)
            keys.append(it.key());
    return keys;
}

void apply(int seq, Hunts& hunts) {
    switch (stepOf(seq)) {
    case Step::Append:
        hunts.insert(huntKey(seq),
                     {1, QStringLiteral("memo %1 ").arg(seq) + QString(seq % 400, 'x'),
                      QStringLiteral("summary %1").arg(seq)});
        break;
    case Step::Edit:
        if (hunts.contains(huntKey(seq - 3)))
            hunts[huntKey(seq - 3)] = {
                2, QStringLiteral("edited %1 ").arg(seq) + QString(edited(seq), 'y'),
                QStringLiteral("edited summary %1").arg(seq)};
        break;
    case Step::Delete:
        hunts.remove(huntKey(seq - 4));
        break;
    case Step::BulkDelete:
        for (const QString& key : bulkDeleted(seq, hunts))
            hunts.remove(key);
        break;
    case Step::Pack:
    case Step::IndexBuild:
    case Step::Conversion:
    case Step::FirstStart:
    case Step::Backup:
    case Step::Restore:
        break;
    }
}

Hunts huntsAfter(int seq) {
    Hunts hunts;
    Hunts backedUp;
    for (int n = 1; n <= seq; ++n) {
        if (stepOf(n) == Step::Backup)
            backedUp = hunts;
        else if (stepOf(n) == Step::Restore)
            hunts = backedUp;
        else
            apply(n, hunts);
    }
    return hunts;
}

} // namespace kelvara::killloop
