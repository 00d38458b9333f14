#pragma once

#include <QDate>
#include <QList>
#include <QString>

// A student's fee account as the payment corner shows it: the registration and October to September
// with their fees, the lines already saved, the months that still carry a debt, and the lines of a
// payment being put together with their totals. Pure computations: nothing here reads or writes a file.
namespace qalvor::fees {

// One line of the months grid: the registration or a school month, its fee as the box holds it and
// its month number.
struct FeeLine {
    QString label;
    QString fee;
    int month = 0;
};

// One stored account line of a student (a Tcompteetudiants row), every value as text.
struct AccountLine {
    qint64 aut = 0;
    QString ser;
    QString cla;
    QString fra;
    QString man;
    QString cas;
    QString rec;
    QString moi;
    QString mon;
    QString pay;
    QString res;
    QString dat; // ISO date
};

// A line of the payment being put together: the due, paid and remaining amounts are kept as they
// were when the line was added, whatever the fee boxes say later.
struct PendingLine {
    QString label;
    QString due;
    QString paid;
    QString remaining;
    int month = 0;

    friend bool operator==(const PendingLine &, const PendingLine &) = default;
};

struct Debt {
    QString label;
    QString amount;
};

struct PendingTotals {
    QString paid;
    QString remaining;
    QString months; // the labels in line order joined with "+"
};

// The three registration states, in the order the state list offers them.
QStringList registrationStates();
// Only the complete state carries fees; any other text, none included, is a state without fees.
bool paysFees(const QString &state);

// The registration and the twelve school months: the fees of the boxes in the complete state (the
// registration then takes the month of the payment date), "0" and month 10 otherwise.
QList<FeeLine> monthsGrid(const QString &state, const QString &registrationFee, const QString &monthlyFee,
                          const QDate &paymentDate);

// Each label whose stored lines do not balance, with due minus paid; the registration counts as a month.
QList<Debt> debts(const QList<FeeLine> &grid, const QList<AccountLine> &lines);

// A line of zeros for every label of the grid that has no stored line yet: the months a student
// without fees closes.
QList<PendingLine> zeroLines(const QList<FeeLine> &grid, const QList<AccountLine> &lines);

// Paid, remaining and months of the pending lines; "0", "0" and "" when there is none.
PendingTotals totals(const QList<PendingLine> &lines);

// "Pay all" is offered only to a paying student who has no saved line yet.
bool payAllOffered(const QString &state, bool hasSavedLines);

// A stored ISO date as the screens and prints show it (16/09/2012); another text stays as it is.
QString shownDate(const QString &iso);

// A text as a figure of the grids: the number it reads as, 0 when it is empty or not a number.
QString figureOf(const QString &text);

} // namespace qalvor::fees
