#include "crashguard.h"
#include "testregistry.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

namespace kelvara::test {

std::vector<TestFactory>& testRegistry() {
    static std::vector<TestFactory> registry;
    return registry;
}

} // namespace kelvara::test

namespace {

// Seconds one test class may run, many times what the slowest class takes under the sanitizers;
// KELVARA_TEST_CLASS_TIMEOUT sets another limit, 0 none (for a debugger).
unsigned classTimeLimit() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KELVARA_TEST_CLASS_TIMEOUT", &ok);
    return ok && seconds >= 0 ? static_cast<unsigned>(seconds) : 300;
}

} // namespace

// Runs every registered test class, or only those named in KELVARA_TESTS (comma-separated);
// the exit code is the number of classes that failed.
int main(int argc, char** argv) {
    // Qt's watchdog would otherwise attach a debugger to print the stack of a hung test.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    kelvara::test::installCrashGuard();
    std::vector<char*> args(argv, argv + argc);
    char noCrashHandler[] = "-nocrashhandler";
    args.push_back(noCrashHandler);
    const unsigned limit = classTimeLimit();
    const QStringList only = qEnvironmentVariable("KELVARA_TESTS").split(',', Qt::SkipEmptyParts);
    int failed = 0;
    for (const auto& make : kelvara::test::testRegistry()) {
        auto test = make();
        const char* name = test->metaObject()->className();
        if (!only.isEmpty() && !only.contains(name))
            continue;
        const kelvara::test::TestClassWatchdog watchdog(name, limit);
        if (QTest::qExec(test.get(), static_cast<int>(args.size()), args.data()) != 0)
            ++failed;
    }
    return failed;
}
