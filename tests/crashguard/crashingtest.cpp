#include "common/testregistry.h"

#include <QTest>
#include <QThread>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Test classes that fail on purpose in the way KELVARA_CRASH names, for the crash guard's own
// check (tests/tools/crashguard_test.sh); never part of a suite.
class PassingTest : public QObject {
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
};
KELVARA_TEST(PassingTest);

namespace {

volatile int neverReached = -1;

int deeper(int depth) {
    if (depth == neverReached)
        return 0;
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return deeper(depth + 1) + frame[0];
}

// Not null, so that the undefined-behaviour checker leaves the fault to the signal handlers.
volatile std::uintptr_t unmapped = 16;

void writeToUnmappedPage() {
    *reinterpret_cast<volatile int*>(unmapped) = 1;
}

} // namespace

// Runs second: Qt's own handler loops for ever on a crash in any class after the first.
class CrashingTest : public QObject {
    Q_OBJECT
private slots:
    void crashes() {
        const QByteArray how = qgetenv("KELVARA_CRASH");
        if (how == "segv")
            writeToUnmappedPage();
        else if (how == "thread") {
            std::unique_ptr<QThread> thread(QThread::create(writeToUnmappedPage));
            thread->start();
            thread->wait();
        } else if (how == "overflow")
            QVERIFY(deeper(0) != 0);
        else if (how == "abort")
            std::abort();
        else if (how == "hang")
            for (;;)
                QThread::msleep(50);
    }
};
KELVARA_TEST(CrashingTest);

#include "crashingtest.moc"
