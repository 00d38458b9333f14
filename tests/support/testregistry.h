#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Every test class of an area registers itself here; the area's one executable runs them all.
namespace qalvor::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTest(const char *name, TestFactory factory);

} // namespace qalvor::test

#define QALVOR_TEST(Class)                                                                         \
    static const int qalvorTestRegistration_##Class =                                              \
        qalvor::test::registerTest(#Class, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); });
