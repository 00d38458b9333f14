#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The three registers of a teacher as the register tabs show them: all his lines, or the lines of one
// kind over a period, newest first.
namespace qalvor::teachers::registers {

// The kinds of register line, in the order of the register tab strip.
enum class Kind { Percentage = 0, Monthly = 1, Hourly = 2 };

// The stored letter of a kind: "p", "m" or "h".
QString kindCode(Kind kind);

// One stored line.
struct Line {
    qint64 aut = 0;
    QDate date;       // invalid when the stored text is not a date
    QString dateText; // the stored text
    QString cla;
    QString he1;
    QString he2;
    QString nbr;
    QString mon;
    QString moi;
    QString prm;
    QString rtr;
};

// The date as the grids show it: day/month/year, or the stored text when it is not a date.
QString shownDate(const Line &line);
// The hours times the rate of an hourly line, computed exactly and written shortest.
QString hourlyTotal(const Line &line);
// The cells of a line in the columns of its kind's grid, the hidden key first.
QStringList cellsOf(Kind kind, const Line &line);
// The headers of a kind's grid, the hidden key's empty header first.
QStringList headersOf(Kind kind);

// A teacher's three registers.
struct Registers {
    QList<Line> lines[3]; // by kind, newest first
    // From the last line met in reading order (month number, then as added): the rate of the last
    // hourly line, the amount of the last monthly line, whether a percentage line was met, and the
    // kind of the last line whatever its kind.
    std::optional<QString> lastRate;
    std::optional<QString> lastAmount;
    bool percentageMet = false;
    std::optional<Kind> lastKind;

    const QList<Line> &of(Kind kind) const { return lines[int(kind)]; }
};
Registers registersOf(YearDatabase &year, const QString &serial);

// Why a period cannot be viewed: its end before its start. Empty when it can (a single day can).
QString periodRefusal(const QDate &from, const QDate &to);

// The teacher's lines of one kind dated within the period, newest first, and the rate or amount of the
// last one met in reading order (none for percentage lines, or when none is listed).
struct Period {
    QList<Line> lines;
    std::optional<QString> lastValue;
};
Period periodOf(YearDatabase &year, const QString &serial, Kind kind, const QDate &from, const QDate &to);

} // namespace qalvor::teachers::registers
