/*
 * Works out, from a change number alone, which change the stream makes and which hunts must exist
 * after it, so that separate processes can agree on the expected state. stepOf picks the kind,
 * apply makes its effect on a map of hunts, and huntsAfter replays the changes from 1 on. Nothing
 * is stored between calls.
 */
#include "journalmodel.h"

namespace kelvara::killloop {

namespace {
// Kinds repeat every 16 changes and vary over four such rounds, so the whole pattern repeats after
// 64.
constexpr int period = 16;

// Edits write long memos now and then, so that a kill finds the memo file being written.
int edited(int seq) {
    // Change 5 writes 400005 letters and change 21 only 21; 53 is the next long one.
    return seq % 24 == 5 ? 400000 + seq % 300 : seq % 300;
}

constexpr int killStatus = 3;
constexpr int sightingStatus = 4;
constexpr int completedStatus = 5;

// Each line's record is a copy of the hunt with its page's details.
void applyHuntCheck(const HuntCheck& check, Hunts& hunts) {
    // A check can name a hunt that was never appended: change 28 checks number 24, which is a
    // restore. It then changes nothing.
    if (!hunts.contains(check.huntkey))
        return;
    const QString detailstr = hunts.value(check.huntkey).detailstr;
    for (int qty = 1; qty <= check.kills; ++qty)
        hunts.insert(recordKey({}, check.huntkey, killStatus, qty),
                     {killStatus, check.killDetails, detailstr});
    for (int qty = 1; qty <= check.sightings; ++qty)
        hunts.insert(recordKey({}, check.huntkey, sightingStatus, qty),
                     {sightingStatus, check.sightingDetails, detailstr});
    Hunt& checked = hunts[check.huntkey];
    checked.details = check.huntDetails;
    if (check.huntIsOver)
        checked.status = completedStatus;
}

} // namespace

Step stepOf(int seq) {
    // Change 17 is place 1 of round 1 and so a backup, 24 restores it, and 51, place 3 of round 3,
    // is a first start.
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
    case 12:
        return Step::HuntCheck;
    case 14:
        return Step::GpxExport;
    case 15:
        return Step::Preferences;
    default:
        return Step::Append;
    }
}

QString stepName(Step step) {
    // The kill loop waits for these exact words. One that differs from its list of aims would
    // leave it waiting while the driver goes on making changes.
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
    case Step::HuntCheck:
        return "huntcheck";
    case Step::GpxExport:
        return "gpxexport";
    case Step::Preferences:
        return "preferences";
    }
    return {};
}

int lastStep(Step step, int seq) {
    for (int n = seq; n > 0; --n)
        if (stepOf(n) == step)
            return n;
    return 0;
}

int lastFirstStart(int seq) {
    return lastStep(Step::FirstStart, seq);
}

int lastBackup(int seq) {
    return lastStep(Step::Backup, seq);
}

// The hunt checked is the one appended four changes before; the lines vary from check to check.
HuntCheck huntCheckAt(int seq) {
    // Change 12 checks hunt 8 with 4 kills and 1 sighting and completes it; change 44 checks hunt
    // 40 with 6 and 3. The hunt stays on in rounds 1 and 3.
    return {huntKey(seq - 4),
            2 + seq % 5,
            1 + seq % 3,
            QStringLiteral("KILLS %1").arg(seq),
            QStringLiteral("SEEN %1").arg(seq),
            QStringLiteral("CHECKED %1").arg(seq),
            seq / period % 2 == 0};
}

QString recordKey(const QString& huntkey, const QString& remakefrom, int status, int qty) {
    return remakefrom.isEmpty() ? huntkey
                                : QStringLiteral("C%1/%2/%3").arg(remakefrom).arg(status).arg(qty);
}

Hunter hunterAt(int seq) {
    return {QStringLiteral("Hunter %1").arg(seq), seq % 32 == 15};
}

int gpxWaypointsAfter(int seq) {
    int waypoints = 1;
    for (const QString& key : huntsAfter(seq).keys())
        waypoints += key.startsWith('C') ? 1 : 0;
    return waypoints;
}

QString huntKey(int seq) {
    // Nine digits with leading zeros make text order the same as number order, which bulkDeleted
    // relies on.
    return QStringLiteral("K%1").arg(seq, 9, 10, QChar('0'));
}

// The hunts appended more than 20 changes before whose number leaves the bulk delete's
// remainder, and the records hunt checks made from them (their keys hold the hunt's after the C).
QStringList bulkDeleted(int seq, const Hunts& hunts) {
    QStringList keys;
    const QString last = huntKey(seq - 20);
    for (auto it = hunts.begin(); it != hunts.end(); ++it) {
        // Taking the hunt's key out of a key such as CK000000008/3/1 makes the records go in the
        // same delete as their hunt. Change 42 has the limit K000000022 and remainder 0, so hunt 3
        // goes and hunt 4 stays.
        const QString hunt = it.key().startsWith('C') ? it.key().mid(1, last.size()) : it.key();
        if (hunt < last && hunt.mid(1).toInt() % 3 == seq % 3)
            keys.append(it.key());
    }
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
    case Step::HuntCheck:
        applyHuntCheck(huntCheckAt(seq), hunts);
        break;
    case Step::Pack:
    case Step::IndexBuild:
    case Step::Conversion:
    case Step::FirstStart:
    case Step::GpxExport:
    case Step::Preferences:
    case Step::Backup:
    case Step::Restore:
        break;
    }
}

Hunts huntsAfter(int seq) {
    Hunts hunts;
    Hunts backedUp;
    for (int n = 1; n <= seq; ++n) {
        // Backup and restore need the second map, so they are handled here and not in apply. The
        // restore at 24 brings back the hunts as they were after 16, dropping what 18 to 23 did.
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
