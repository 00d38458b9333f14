#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace qalvor {
class Database;
}

// The registers table Tpresences of the year database, read and written only here. Every line
// carries its teacher's serial and its kind (cas "h", "m" or "p"); every statement that rewrites or
// deletes lines names both, so a key can only ever reach a line of that teacher and kind.
namespace qalvor::teachers::registers::storage {

struct LineRow {
    qint64 aut = 0;
    QString ser;
    QString nom;
    QString cas;
    QString he1;
    QString he2;
    QString nbr;
    QString cla;
    QString mon;
    QString tot;
    QString dat; // the stored text: an ISO date
    QString moi;
    QString prm;
    QString rtr;
    qint64 mois = 0;
};

// The fields one save writes, in their order.
struct LineValues {
    QString ser;
    QString nom;
    QString cas;
    QString he1;
    QString he2;
    QString nbr;
    QString cla;
    QString mon;
    QString tot;
    QDate dat;
    QString moi;
    QString prm;
    QString rtr;
    int mois = 0;
};

// The field an apply-to-all selection compares; the value is bound as the field's own type.
enum class Column { Date, Class, Amount, Hours };
struct Selection {
    Column column;
    QVariant value; // a QDate for Date, the stored text otherwise
};

// What a register line costs its class, for the class remainder.
struct ClassLine {
    QString cla;
    qint64 mois = 0;
    QString moi;
    QString cas;
    QString tot;
    QString prm;
    QString rtr;
    QString nbr;
    qint64 count = 1; // the lines alike that it stands for
};
// The lines of every teacher, in reading order, of the given classes (every class when none is given)
// and of the given month numbers (every month when none is given).
QList<ClassLine> classLines(const Database &db, const QStringList &classes, const QList<int> &months);
// The same lines with the lines alike (same class, month, case and amounts) gathered into one that
// counts them, in the reading order of the first of each: a school's lines mostly repeat a few rates.
QList<ClassLine> classLinesGathered(const Database &db, const QStringList &classes, const QList<int> &months);
// A line's key (its aut) with the parts of its due as stored.
struct DueAmounts {
    qint64 aut = 0;
    QString tot;
    QString prm;
    QString rtr;
};
// The hourly and monthly lines (every case but the percentage) of every teacher dated from `from` to
// `to`, both days included, in reading order: their keys and dues.
QList<DueAmounts> duesInPeriod(const Database &db, const QDate &from, const QDate &to);
// The lines of those auts, in any order; auts no longer stored are left out.
QList<LineRow> linesByKey(const Database &db, const QList<qint64> &auts);
// The month numbers of the percentage lines that bear a month name, in reading order.
QList<int> percentageMonthsNamed(const Database &db, const QString &moi);

// The pay of a line entered in a period: its teacher and its tot, prm and rtr as stored.
struct DatedPay {
    QString ser;
    QString tot;
    QString prm;
    QString rtr;
};
// Every line of any teacher and kind dated from `from` to `to`, both days included, in reading order.
QList<DatedPay> payDatedIn(const Database &db, const QDate &from, const QDate &to);

// The teacher's lines in the table's reading order (month number, then as added).
QList<LineRow> linesOf(const Database &db, const QString &ser);
// The teacher's lines of a kind dated from `from` to `to`, both days included, in reading order.
QList<LineRow> linesInPeriod(const Database &db, const QString &ser, const QString &cas, const QDate &from,
                             const QDate &to);

qint64 insertLine(const Database &db, const LineValues &values);
// Rewrites every field of the line `aut` when it is a line of that teacher and kind; false otherwise.
bool rewriteLine(const Database &db, qint64 aut, const QString &ser, const QString &cas, const LineValues &values);
bool deleteLine(const Database &db, qint64 aut, const QString &ser, const QString &cas);

// The teacher's lines of a kind whose selected field holds the value: their keys and hours.
struct Selected {
    qint64 aut = 0;
    QString nbr;
};
QList<Selected> selectedLines(const Database &db, const QString &ser, const QString &cas, const Selection &selection);
void deleteSelected(const Database &db, const QString &ser, const QString &cas, const Selection &selection);

// New values for some fields of a line; a field left empty keeps its value.
struct FieldChanges {
    std::optional<QDate> dat;
    std::optional<int> mois;
    std::optional<QString> cla;
    std::optional<QString> mon;
    std::optional<QString> tot;
    std::optional<QString> nbr;
};
void changeLine(const Database &db, qint64 aut, const QString &ser, const QString &cas, const FieldChanges &changes);

// The first line in reading order, other than `except`, on the date with exactly these hours that is
// an hourly line of the teacher or a line of the class; whether it is the teacher's own.
enum class Clash { None, SameTeacher, SameClass };
struct HourSlot {
    QString ser;
    QString cla;
    QDate dat;
    QString he1;
    QString he2;
};
Clash firstClash(const Database &db, const HourSlot &slot, std::optional<qint64> except);

// Whether the teacher has another line (not `except`) of the kind for the class and month name.
bool monthTaken(const Database &db, const QString &ser, const QString &cas, const QString &cla, const QString &moi,
                std::optional<qint64> except);

} // namespace qalvor::teachers::registers::storage
