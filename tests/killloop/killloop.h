#pragma once

#include <QMap>
#include <QString>

namespace kelvara::killloop {

// What the kill loop runs and where.
struct LoopSetup {
    QString driver; // the driver program, started as "run HOME" and "check HOME"
    QString home;   // a home the driver has made with "init HOME"
    QString reader; // read_home.py, which reads the tables with python3-dbf and dbfread
    QString work;   // a folder for the driver's error output
    int kills = 200;
    unsigned seed = 1;
};

// Kills the driver with SIGKILL again and again while it changes the home, and checks the home
// after each kill. Kill n aims at a kind of step in turn (the start that finishes what the last
// kill left, then each kind of change): it waits for the driver to begin such a step and kills
// it after a seeded random delay up to the time such steps take on average, as measured
// in the loop so far. Before a kill aimed at the start no check runs, so that start itself
// finishes what the kill before left. Every 20th check the tables are also read with
// python3-dbf and dbfread, which must see the same hunts.
class KillLoop {
public:
    explicit KillLoop(const LoopSetup& setup);

    // Returns 0 when every kill was survived; else says after which kill what went wrong.
    int run();

private:
    struct Span {
        double total = 0;
        int count = 0;
        double average() const { return count ? total / count : 2000; }
    };

    QString noteEnd(const QByteArray& line);
    void killOnce(int n);
    int check(int n);
    void compareReaders(int n, int seq);
    [[noreturn]] void fail(int n, const QString& what);

    LoopSetup setup_;
    unsigned random_;
    QMap<QString, Span> spans_;     // microseconds each kind of step took
    QMap<QString, int> aimed_;      // kills aimed at each kind of step
    QMap<QString, int> insideStep_; // kills that came while the aimed step ran
    int lastSeq_ = 0;
};

} // namespace kelvara::killloop
