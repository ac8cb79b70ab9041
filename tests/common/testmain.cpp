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

// Runs every registered test class, or only those named in KELVARA_TESTS (comma-separated);
// the exit code is the number of classes that failed.
int main(int argc, char** argv) {
    // A crashing test must fail at once, not wait for a debugger to print its stack.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList only = qEnvironmentVariable("KELVARA_TESTS").split(',', Qt::SkipEmptyParts);
    int failed = 0;
    for (const auto& make : kelvara::test::testRegistry()) {
        auto test = make();
        if (!only.isEmpty() && !only.contains(test->metaObject()->className()))
            continue;
        if (QTest::qExec(test.get(), argc, argv) != 0)
            ++failed;
    }
    return failed;
}
