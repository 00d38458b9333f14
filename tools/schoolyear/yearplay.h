#pragma once

#include "crosschecks.h"
#include "schoolgenerator.h"
#include "years/newyear.h"

#include <QDate>
#include <QString>

namespace qalvor {
class Database;
}

// A whole school year played through the program's own functions, from a seed: the school the
// benchmark builds (classes, enrolments, marks, absences, teachers and their registers, partners),
// then a year of fee receipts and their deletions, expenses and bank, typed marks and absences,
// teacher pay and its reversals, partner movements, staff pay and settlements, expense and bank deletions
// and receipt checks; then the next year opened and classes, teachers and students brought over.
namespace qalvor::schoolyear {

// How many of each operation: asked for by a plan, or stored by a play.
struct Operations {
    int feeReceipts = 0;
    int expenses = 0;
    int bankOperations = 0;
    int receiptDeletions = 0;
    int markEntries = 0;
    int absenceEntries = 0;
    int teacherPayments = 0;
    int teacherReversals = 0;
    int partnerMovements = 0;
    int partnerReversals = 0;
    int staff = 0;
    int staffPayments = 0; // each member's payments are settled month by month as they go
    int expenseReversals = 0;
    int bankReversals = 0;
    int verdicts = 0;
};

// The fees the payment corner proposes to every student.
struct Fees {
    QString registration = QStringLiteral("2000");
    QString monthly = QStringLiteral("1500");
};

struct YearPlan {
    bench::SchoolSize school; // its receipts, expenses and bank operations are left to the tabs
    Operations operations;
    Fees fees;
};

// A few classes, tens of students and a few hundred operations: seconds to play.
YearPlan smallYear();
// The benchmark's large school with a year of every operation.
YearPlan largeYear();
// The plan times a factor: its school scaled as the benchmark scales it, and as many more operations.
YearPlan scaled(YearPlan plan, double factor);

// The operations that were stored, counted by kind. A refusal the office could meet (a payment the
// cash box cannot cover, a receipt a later one paid again) is counted apart and stores nothing.
struct Played {
    Operations done;
    int settlements = 0;
    int refused = 0;
};

// The past year and the next one.
QString pastYear();
QString nextYear();
QDate pastYearEnd();
QDate nextYearStart();

// What the checks look at in the past year and in the next one.
YearView pastYearView();
YearView nextYearView();

// Builds the school into an empty folder and plays its year. Throws std::runtime_error when an
// operation that must pass is refused.
Played playSchoolYear(const QString &folder, const YearPlan &plan, unsigned seed);

// A context over the folder's next year, once opened.
std::unique_ptr<AppContext> nextYearContext(const QString &folder);

struct Brought {
    years::CarriedBalances carried;
    int classes = 0;
    int teachers = 0;
    int students = 0;
};

// Opens the next year on the folder's played year, carrying the closing figures the program reads,
// and brings every
// class, every active teacher and every student of each class over. Throws std::runtime_error when
// the opening or a bring does not go through.
Brought openNextYear(const QString &folder);

} // namespace qalvor::schoolyear
