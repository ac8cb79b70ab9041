#pragma once

#include <QLockFile>

namespace kelvara::data {

class HomeFolder;

// The home's kelvara.lock, held from outside the program: the program holds it while it runs, so
// a backup or restore from the command line that holds it works on a journal that no window
// changes meanwhile, and the program cannot start until it is done.
class HomeLock {
public:
    // Takes the lock; throws StoreError saying that Kelvara must be closed when it is held.
    HomeLock(const HomeFolder& home, const QString& what);

private:
    QLockFile lock_;
};

} // namespace kelvara::data
