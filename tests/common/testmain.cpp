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

// Runs every registered test class; the exit code is the number of classes that failed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int failed = 0;
    for (const auto& make : kelvara::test::testRegistry()) {
        auto test = make();
        if (QTest::qExec(test.get(), argc, argv) != 0)
            ++failed;
    }
    return failed;
}
