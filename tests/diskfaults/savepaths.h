#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace kelvara::test {

// Called by a save path once it has opened what the window has open and the save itself begins.
using Arm = std::function<void()>;

// One way the program saves, run at the level the window calls: on a copy of the journal home
// made by prepare (nothing more when empty), run makes the change and throws a StoreError when it
// cannot.
struct SavePath {
    QString name;
    std::function<void(const QString& home)> prepare;
    std::function<void(const QString& home, const Arm& arm)> run;
};

const std::vector<SavePath>& savePaths();

// One data row per save path, its column "index" the path's place in savePaths().
void addSavePathRows();

// The calls of a save to fail or cut at: every one, or for a save of many calls (the first start
// writes hundreds of seed records, each the same two calls) every call of its first and last fifty
// and an even spread between. KELVARA_SWEEP_ALL=1 takes every call of every save;
// KELVARA_SWEEP_EDGE=N takes the first and last N and a spread of about 2N between.
QList<long> callsToRun(long calls);

} // namespace kelvara::test
