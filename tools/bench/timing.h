#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

// Timing of one benchmark line: the action and its floor alternate run by run, so that drift of the
// disk or the machine touches both alike; a cold run of each comes first, after the page cache went.
namespace qalvor::bench {

// What a line's figures count: the time of an action, or the peak memory of the benchmark's process.
enum class Unit { Milliseconds, Megabytes };

// What a line must stay under: a figure in the line's unit, a ratio to its floor, or both; none when zero.
struct Goal {
    double most = 0;
    double maxRatio = 0;
    QString text(Unit unit = Unit::Milliseconds) const;
};

struct LineResult {
    QString name;
    Unit unit = Unit::Milliseconds;
    double action = 0;    // warm median
    double floor = 0;     // warm median; 0: no floor
    double ratio = 0;     // median of the runs' ratios, with their spread
    double ratioLow = 0;
    double ratioHigh = 0;
    double cold = -1;     // negative: not measured cold
    double coldFloor = -1;
    Goal goal;
    // Over its goal, warm or cold.
    bool overGoal() const;
};

double median(QList<double> values);
// Milliseconds taken by the call.
double timedMs(const std::function<void()> &call);

// An action or a floor gives the milliseconds it measured itself: some prepare their run untimed.
using Measured = std::function<double()>;

class Lines {
public:
    // `filter`: only the lines whose name holds it (case ignored). `dropCache` empties the page cache
    // of the school's files before a cold run; `tsvPath`, when set, receives every line's figures.
    Lines(QString filter, int runs, std::function<void()> dropCache, QString tsvPath);

    bool wanted(const QString &name) const;
    int runs() const { return m_runs; }
    // Runs, prints and keeps the line, if wanted. `beforeCold` runs before each cold run (the
    // connections closed, so that nothing of the school stays in memory).
    void measure(const QString &name, const Measured &action, const Measured &floor, Goal goal,
                 const std::function<void()> &beforeCold = {});
    // A figure measured elsewhere (the start-up's child process), printed and kept as a line.
    void add(const LineResult &line);
    const QList<LineResult> &results() const { return m_results; }

private:
    QString m_filter;
    int m_runs;
    std::function<void()> m_dropCache;
    QString m_tsvPath;
    QList<LineResult> m_results;
};

void printLine(const LineResult &line);
// The process's peak memory so far as a line, printed and kept, held against its goal.
void addPeakMemory(Lines &lines, double goalMegabytes);
// Every line over its goal, memory included, and the worst ratio to the floor, for the end of a run.
void printSummary(const QList<LineResult> &lines);

// Reads lines back from a file written by Lines.
QList<LineResult> readTsv(const QString &path);
// The growth table of several sizes (label, lines), smallest first, then its summary: the lines
// over their goal at any size, memory included, the worst ratio to the floor and the worst growth.
void printGrowth(const QList<std::pair<QString, QList<LineResult>>> &sizes);

} // namespace qalvor::bench
