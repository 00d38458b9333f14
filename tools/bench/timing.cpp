#include "timing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace qalvor::bench {
namespace {

double number(const QString &text)
{
    return text.toDouble();
}

QString shortNumber(double value)
{
    return QString::number(value, 'f', 2);
}

void appendTsv(const QString &path, const LineResult &line)
{
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw std::runtime_error("cannot write " + path.toStdString());
    QTextStream out(&file);
    out << line.name << '\t' << shortNumber(line.actionMs) << '\t' << shortNumber(line.floorMs) << '\t'
        << shortNumber(line.ratio) << '\t' << shortNumber(line.ratioLow) << '\t' << shortNumber(line.ratioHigh) << '\t'
        << shortNumber(line.coldMs) << '\t' << shortNumber(line.coldFloorMs) << '\t' << line.goal.maxMs << '\t'
        << line.goal.maxRatio << '\n';
}

} // namespace

QString Goal::text() const
{
    QStringList parts;
    if (maxMs > 0)
        parts << QStringLiteral("< %1 ms").arg(maxMs);
    if (maxRatio > 0)
        parts << QStringLiteral("< %1x floor").arg(maxRatio);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

bool LineResult::overGoal() const
{
    const bool slow = goal.maxMs > 0 && std::max(actionMs, coldMs) > goal.maxMs;
    return slow || (goal.maxRatio > 0 && ratio > goal.maxRatio);
}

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
    return timer.nsecsElapsed() / 1e6;
}

Lines::Lines(QString filter, int runs, std::function<void()> dropCache, QString tsvPath)
    : m_filter(std::move(filter))
    , m_runs(std::max(1, runs))
    , m_dropCache(std::move(dropCache))
    , m_tsvPath(std::move(tsvPath))
{
}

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
    const auto cold = [&](const Measured &what) {
        if (beforeCold)
            beforeCold();
        m_dropCache();
        return what();
    };
    line.coldMs = cold(action);
    line.coldFloorMs = cold(floor);
    QList<double> actions, floors, ratios;
    for (int run = 0; run < m_runs; ++run) {
        const double a = action();
        const double f = floor();
        actions << a;
        floors << f;
        ratios << (f > 0 ? a / f : 0);
    }
    line.actionMs = median(actions);
    line.floorMs = median(floors);
    line.ratio = median(ratios);
    line.ratioLow = *std::min_element(ratios.begin(), ratios.end());
    line.ratioHigh = *std::max_element(ratios.begin(), ratios.end());
    add(line);
}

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
    std::printf("%-46s %9.2f ms  floor %8.2f ms  ratio %5.1f [%4.1f-%4.1f]  cold %9.2f / %8.2f ms  goal %s%s\n",
                name.constData(), line.actionMs, line.floorMs, line.ratio, line.ratioLow, line.ratioHigh, line.coldMs,
                line.coldFloorMs, qPrintable(line.goal.text()), line.overGoal() ? "  OVER" : "");
    std::fflush(stdout);
}

void printSummary(const QList<LineResult> &lines)
{
    std::printf("\nsummary\n");
    const LineResult *worst = nullptr;
    for (const LineResult &line : lines) {
        if (line.overGoal())
            std::printf("  over its goal: %s (%.2f ms warm, %.2f ms cold, ratio %.1f; goal %s)\n", qPrintable(line.name),
                        line.actionMs, line.coldMs, line.ratio, qPrintable(line.goal.text()));
        if (line.floorMs > 0 && (!worst || line.ratio > worst->ratio))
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
        if (f.size() < 10)
            continue;
        LineResult line;
        line.name = f.at(0);
        line.actionMs = number(f.at(1));
        line.floorMs = number(f.at(2));
        line.ratio = number(f.at(3));
        line.ratioLow = number(f.at(4));
        line.ratioHigh = number(f.at(5));
        line.coldMs = number(f.at(6));
        line.coldFloorMs = number(f.at(7));
        line.goal = {number(f.at(8)), number(f.at(9))};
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
    for (const LineResult &first : sizes.first().second) {
        std::printf("%-46s", first.name.toUtf8().constData());
        double smallest = -1;
        double largest = -1;
        for (const auto &[label, lines] : sizes) {
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const LineResult &l) { return l.name == first.name; });
            if (found == lines.end()) {
                std::printf(" %20s", "-");
                continue;
            }
            std::printf(" %9.2f / %8.2f", found->actionMs, found->coldMs);
            if (smallest < 0)
                smallest = found->actionMs;
            largest = found->actionMs;
            if (found->overGoal())
                over << QStringLiteral("%1 at %2").arg(found->name, label);
            if (found->floorMs > 0 && (!worstRatio || found->ratio > worstRatio->ratio)) {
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
