#include "testregistry.h"

#ifdef QALVOR_TEST_WIDGETS
#include "platform/widgets/applicationlook.h"
#include "platform/widgets/eventguard.h"

using TestApplication = qalvor::GuardedApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QTest>

#include <cstdio>
#include <map>
#include <string>

namespace qalvor::test {
namespace {
std::map<std::string, TestFactory> &registry()
{
    static std::map<std::string, TestFactory> tests;
    return tests;
}
} // namespace

int registerTest(const char *name, TestFactory factory)
{
    registry().emplace(name, std::move(factory));
    return 0;
}
} // namespace qalvor::test

// Widget tests run under the program's own application object, logic tests under a QGuiApplication (reports paint without
// widgets). Runs every registered test class, or only the one named by the first argument; the remaining
// arguments go to Qt Test (a test function name, -v2, ...).
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TestApplication app(argc, argv);
#ifdef QALVOR_TEST_WIDGETS
    // Tests see the program as its users do: right to left, Arabic buttons, the program's locale.
    qalvor::applyApplicationLook(app);
#else
    TestApplication::setLayoutDirection(Qt::RightToLeft);
#endif

    std::string only;
    QStringList args = app.arguments();
    if (args.size() > 1 && !args.at(1).startsWith('-') && qalvor::test::registry().count(args.at(1).toStdString())) {
        only = args.at(1).toStdString();
        args.removeAt(1);
    }
    int failedClasses = 0;
    int ran = 0;
    for (const auto &[name, factory] : qalvor::test::registry()) {
        if (!only.empty() && name != only)
            continue;
        const std::unique_ptr<QObject> test = factory();
        if (QTest::qExec(test.get(), args) != 0)
            ++failedClasses;
        ++ran;
    }
    std::printf("classes: %d passed, %d failed\n", ran - failedClasses, failedClasses);
    return failedClasses == 0 && ran > 0 ? 0 : 1;
}
