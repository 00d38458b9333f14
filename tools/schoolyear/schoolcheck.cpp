/*
 * Builds a context over a school folder, runs the year's checks and the separate profit comparison
 * on its open year, and prints their total, the seconds taken and the first few disagreements.
 */
#include "schoolcheck.h"

#include "crosschecks.h"
#include "yearplay.h"

#include "core/appcontext.h"
#include "core/yeardatabase.h"

#include <QElapsedTimer>

#include <cstdio>

namespace qalvor::schoolyear {

int printSchoolCheck(const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    const auto context = bench::schoolContext(folder);
    const QStringList found = yearAgrees(context->year(), pastYearView()) + profitAgrees(context->year(), pastYearView());
    std::printf("cross-checks: %lld disagreements (%.1f s)\n", static_cast<long long>(found.size()), timer.elapsed() / 1000.0);
    constexpr int kShown = 20;
    for (int i = 0; i < found.size() && i < kShown; ++i)
        std::printf("  %s\n", qPrintable(found.at(i)));
    // The full number, even when only the first twenty were printed.
    return static_cast<int>(found.size());
}

} // namespace qalvor::schoolyear
