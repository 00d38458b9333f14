/*
 * Times an action against a floor, holds the figures to a goal and reports them, first line by
 * line and then in closing tables. Lines::measure makes the runs and hands a filled LineResult to
 * add, which prints it, appends it to the TSV file if a path is set and keeps it for printSummary.
 * readTsv turns such a file back into results, and printGrowth sets several of these lists side by
 * side. appendTsv and readTsv share one column order and must change together.
 */
#include "timing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace qalvor::bench {
namespace {

// Text that is no number gives 0 and not an error; in a floor or goal field, 0 means that there is
// none.
double number(const QString &text)
{
    return text.toDouble();
}

QString shortNumber(double value)
{
    return QString::number(value, 'f', 2);
}

// The same text fills the file's last column, where readTsv compares it, so a new spelling would
// make stored memory lines read as milliseconds.
const char *unitText(Unit unit)
{
    return unit == Unit::Megabytes ? "MB" : "ms";
}

// readTsv takes the eleven columns by position, so a name must hold no tab or line break, which
// would shift the fields after it.
void appendTsv(const QString &path, const LineResult &line)
{
    QFile file(path);
    // The file is opened anew for each line, and Append keeps what earlier calls wrote.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw std::runtime_error("cannot write " + path.toStdString());
    QTextStream out(&file);
    out << line.name << '\t' << shortNumber(line.action) << '\t' << shortNumber(line.floor) << '\t'
        << shortNumber(line.ratio) << '\t' << shortNumber(line.ratioLow) << '\t' << shortNumber(line.ratioHigh) << '\t'
        << shortNumber(line.cold) << '\t' << shortNumber(line.coldFloor) << '\t' << line.goal.most << '\t'
        << line.goal.maxRatio << '\t' << unitText(line.unit) << '\n';
}

} // namespace

// A most of 50 with a maxRatio of 3 gives "< 50 ms, < 3x floor".
QString Goal::text(Unit unit) const
{
    QStringList parts;
    if (most > 0)
        parts << QStringLiteral("< %1 %2").arg(most).arg(QLatin1String(unitText(unit)));
    if (maxRatio > 0)
        parts << QStringLiteral("< %1x floor").arg(maxRatio);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

bool LineResult::overGoal() const
{
    // An unmeasured cold is -1, so std::max then falls back on the warm figure. A figure equal to
    // its goal passes: with a most of 50, 50.0 is within and 50.1 is over.
    const bool slow = goal.most > 0 && std::max(action, cold) > goal.most;
    return slow || (goal.maxRatio > 0 && ratio > goal.maxRatio);
}

// Sorts its own copy, so the caller's run order stays. Of 4, 1, 3, 2 the middle pair is 2 and 3,
// which gives 2.5; an empty list gives 0.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

double timedMs(const std::function<void()> &call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    // Nanoseconds divided by a million keep the fractions of a millisecond that short calls need.
    return timer.nsecsElapsed() / 1e6;
}

// At least one run is made even for a zero or negative `runs`, because measure dereferences the
// smallest and largest ratio, which an empty list does not have.
Lines::Lines(QString filter, int runs, std::function<void()> dropCache, QString tsvPath)
    : m_filter(std::move(filter))
    , m_runs(std::max(1, runs))
    , m_dropCache(std::move(dropCache))
    , m_tsvPath(std::move(tsvPath))
{
}

// An empty filter is contained in every name and lets all lines through.
bool Lines::wanted(const QString &name) const
{
    return name.contains(m_filter, Qt::CaseInsensitive);
}

void Lines::measure(const QString &name, const Measured &action, const Measured &floor, Goal goal,
                    const std::function<void()> &beforeCold)
{
    if (!wanted(name))
        return;
    LineResult line;
    line.name = name;
    line.goal = goal;
    // beforeCold goes first, so that what it closes is gone by the time the cache is emptied. It
    // may be left empty, but m_dropCache is called unchecked and must be set.
    const auto cold = [&](const Measured &what) {
        if (beforeCold)
            beforeCold();
        m_dropCache();
        return what();
    };
    line.cold = cold(action);
    line.coldFloor = cold(floor);
    QList<double> actions, floors, ratios;
    for (int run = 0; run < m_runs; ++run) {
        const double a = action();
        const double f = floor();
        actions << a;
        floors << f;
        // The ratio is taken within each pair, not from the two medians. Runs of 10/5, 30/10 and
        // 12/4 give 2, 3 and 3, median 3, while the medians 12 and 5 would give 2.4.
        ratios << (f > 0 ? a / f : 0);
    }
    line.action = median(actions);
    line.floor = median(floors);
    line.ratio = median(ratios);
    line.ratioLow = *std::min_element(ratios.begin(), ratios.end());
    line.ratioHigh = *std::max_element(ratios.begin(), ratios.end());
    add(line);
}

// Does not ask wanted(), so a caller with its own figure checks the filter itself. If the file
// cannot be written, the exception leaves the figure on screen but not in m_results.
void Lines::add(const LineResult &line)
{
    printLine(line);
    if (!m_tsvPath.isEmpty())
        appendTsv(m_tsvPath, line);
    m_results << line;
}

void printLine(const LineResult &line)
{
    const QByteArray name = line.name.toUtf8();
    if (line.unit == Unit::Megabytes) {
        std::printf("%-46s %9.1f MB  goal %s%s\n", name.constData(), line.action, qPrintable(line.goal.text(line.unit)),
                    line.overGoal() ? "  OVER" : "");
    } else {
        std::printf("%-46s %9.2f ms  floor %8.2f ms  ratio %5.1f [%4.1f-%4.1f]  cold %9.2f / %8.2f ms  goal %s%s\n",
                    name.constData(), line.action, line.floor, line.ratio, line.ratioLow, line.ratioHigh, line.cold,
                    line.coldFloor, qPrintable(line.goal.text()), line.overGoal() ? "  OVER" : "");
    }
    // Output to a pipe or file is buffered in blocks; flushing shows each line as soon as it is
    // measured.
    std::fflush(stdout);
}

void addPeakMemory(Lines &lines, double goalMegabytes)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    LineResult line;
    line.name = QStringLiteral("peak memory");
    line.unit = Unit::Megabytes;
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB. It is a high-water mark: work
    // done after this call is not in it.
    line.action = usage.ru_maxrss / 1024.0;
    line.goal = {goalMegabytes, 0};
    lines.add(line);
}

void printSummary(const QList<LineResult> &lines)
{
    std::printf("\nsummary\n");
    const LineResult *worst = nullptr;
    for (const LineResult &line : lines) {
        if (line.overGoal() && line.unit == Unit::Megabytes)
            std::printf("  over its goal: %s (%.1f MB; goal %s)\n", qPrintable(line.name), line.action,
                        qPrintable(line.goal.text(line.unit)));
        else if (line.overGoal())
            std::printf("  over its goal: %s (%.2f ms warm, %.2f ms cold, ratio %.1f; goal %s)\n", qPrintable(line.name),
                        line.action, line.cold, line.ratio, qPrintable(line.goal.text()));
        // Lines without a floor have a ratio of 0 that means nothing, so they do not compete. Of
        // equal ratios the first stays.
        if (line.floor > 0 && (!worst || line.ratio > worst->ratio))
            worst = &line;
    }
    if (worst)
        std::printf("  worst ratio to the floor: %s, %.1f [%.1f-%.1f]\n", qPrintable(worst->name), worst->ratio,
                    worst->ratioLow, worst->ratioHigh);
}

QList<LineResult> readTsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QList<LineResult> lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u'\t');
        // Blank or cut-off lines are passed over. Ten fields are enough, since the unit in the
        // eleventh may be absent and then counts as milliseconds.
        if (f.size() < 10)
            continue;
        LineResult line;
        line.name = f.at(0);
        line.action = number(f.at(1));
        line.floor = number(f.at(2));
        line.ratio = number(f.at(3));
        line.ratioLow = number(f.at(4));
        line.ratioHigh = number(f.at(5));
        line.cold = number(f.at(6));
        line.coldFloor = number(f.at(7));
        line.goal = {number(f.at(8)), number(f.at(9))};
        line.unit = f.value(10) == QLatin1String(unitText(Unit::Megabytes)) ? Unit::Megabytes : Unit::Milliseconds;
        lines << line;
    }
    return lines;
}

void printGrowth(const QList<std::pair<QString, QList<LineResult>>> &sizes)
{
    if (sizes.isEmpty())
        return;
    std::printf("\ngrowth with the school's size (warm median ms / cold ms)\n%-46s", "");
    for (const auto &[label, lines] : sizes)
        std::printf(" %20s", qPrintable(label));
    std::printf(" %8s\n", "growth");
    QString worstLine;
    double worstGrowth = 0;
    const LineResult *worstRatio = nullptr;
    QString worstRatioSize;
    QStringList over;
    // The first size sets the rows: a line found only in a later size is not shown. Within a size
    // the first line of a name counts.
    for (const LineResult &first : sizes.first().second) {
        const QString shownName = first.unit == Unit::Megabytes ? first.name + QStringLiteral(" (MB)") : first.name;
        std::printf("%-46s", shownName.toUtf8().constData());
        double smallest = -1;
        double largest = -1;
        for (const auto &[label, lines] : sizes) {
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const LineResult &l) { return l.name == first.name; });
            if (found == lines.end()) {
                std::printf(" %20s", "-");
                continue;
            }
            if (found->cold < 0)
                std::printf(" %9.2f / %8s", found->action, "-");
            else
                std::printf(" %9.2f / %8.2f", found->action, found->cold);
            // These are the figures of the first and last size that have the line, not its
            // extremes: 4, 10 and 6 ms give a growth of 1.5x.
            if (smallest < 0)
                smallest = found->action;
            largest = found->action;
            if (found->overGoal())
                over << QStringLiteral("%1 at %2").arg(found->name, label);
            if (found->floor > 0 && (!worstRatio || found->ratio > worstRatio->ratio)) {
                // Points into `sizes`, which outlives the loop, so it is still valid in the
                // summary.
                worstRatio = &*found;
                worstRatioSize = label;
            }
        }
        const double growth = smallest > 0 ? largest / smallest : 0;
        std::printf(" %7.1fx\n", growth);
        if (growth > worstGrowth) {
            worstGrowth = growth;
            worstLine = first.name;
        }
    }
    std::printf("\nsummary over every size\n");
    for (const QString &line : std::as_const(over))
        std::printf("  over its goal: %s\n", qPrintable(line));
    if (over.isEmpty())
        std::printf("  every line within its goal\n");
    if (worstRatio)
        std::printf("  worst ratio to the floor: %s at %s, %.1f [%.1f-%.1f]\n", qPrintable(worstRatio->name),
                    qPrintable(worstRatioSize), worstRatio->ratio, worstRatio->ratioLow, worstRatio->ratioHigh);
    std::printf("  worst growth from %s to %s: %s, %.1fx\n", qPrintable(sizes.first().first), qPrintable(sizes.last().first),
                qPrintable(worstLine), worstGrowth);
}

} // namespace qalvor::bench
