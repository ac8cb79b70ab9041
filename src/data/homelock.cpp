/*
 * Takes the home's lock in the constructor without waiting, so an object that exists holds the
 * lock, and QLockFile releases it when the object is destroyed.
 */
#include "data/homelock.h"

#include "data/homefolder.h"
#include "store/storeerror.h"

#include <QDir>

namespace kelvara::data {

HomeLock::HomeLock(const HomeFolder& home, const QString& what)
    : lock_(home.file(QStringLiteral("kelvara.lock"))) {
    // Only a lock whose process no longer runs is stale, as the program has it.
    lock_.setStaleLockTime(0);
    // The second attempt follows only when a stale file was really removed; with a live holder the
    // removal fails and the errors below apply.
    if (lock_.tryLock(0) || (lock_.removeStaleLockFile() && lock_.tryLock(0)))
        return;
    // This error means somebody else holds the lock; others, such as a folder without write
    // permission, get the second message.
    if (lock_.error() == QLockFile::LockFailedError)
        throw store::StoreError(
            QStringLiteral("Kelvara is running with the journal in %1 (or another backup or "
                           "restore is). Close Kelvara, then %2 again.")
                .arg(QDir::toNativeSeparators(home.path()), what));
    throw store::StoreError(QStringLiteral("The lock file %1 could not be written, so the "
                                           "journal cannot be kept from changing meanwhile.")
                                .arg(QDir::toNativeSeparators(lock_.fileName())));
}

} // namespace kelvara::data
