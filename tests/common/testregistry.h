/*
 * Collects factories for the test classes: each KELVARA_TEST line defines a static object whose
 * constructor adds one, so the list is filled before main() walks it.
 */
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace kelvara::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// A function, so that the list exists whichever file's static objects are constructed first.
std::vector<TestFactory>& testRegistry();

struct TestRegistrar {
    explicit TestRegistrar(TestFactory factory) { testRegistry().push_back(std::move(factory)); }
};

} // namespace kelvara::test

// Registers a Qt Test class with the folder's test executable.
#define KELVARA_TEST(Class)                                                                        \
    static const kelvara::test::TestRegistrar registrar_##Class(                                   \
        [] { return std::unique_ptr<QObject>(new Class); })
