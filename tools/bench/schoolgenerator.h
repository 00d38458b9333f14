#pragma once

#include <QDate>
#include <QString>

#include <memory>

namespace qalvor {
class AppContext;
}

// A school of any size, built deterministically from a seed: classes and subjects, students enrolled,
// marks and report cards, absences, teachers, and a year of receipts and expenses booked at the cash
// desk. Used by the benchmark and by the crash test.
namespace qalvor::bench {

struct SchoolSize {
    int classes = 0;
    int studentsPerClass = 0;
    int subjects = 0;
    int absences = 0;
    int teachers = 0;
    int registerLines = 0; // the teachers' register lines, shared out among them
    int receipts = 0;
    int accountRowsPerReceipt = 0; // student account rows written with each receipt
    int expenses = 0;
    // Students get the default picture, and one in ten a photograph of 100 KB, as in a school that
    // photographs some of its students; otherwise a few bytes stand for every picture.
    bool realisticPhotographs = false;
    // Bank operations booked from the bank tab after the year's receipts and expenses.
    int bankOperations = 0;
    // Partner movements booked from the partner tab last, shared out among a few partners.
    int partnerMovements = 0;
};

// 3,000 students in 60 classes, 12 subjects, 20,000 absences, 100 teachers with 20,000 register lines,
// 30,000 receipts with ten
// account rows each, 70,000 expenses, 2,000 bank operations and 1,000 partner movements (206,000
// journal lines in all).
SchoolSize largeSchool();
// A few students and bookings: seconds to build.
SchoolSize smallSchool();
// The size times a factor: as many more classes (of the same size), absences, teachers, register
// lines and bookings; at least one class and one teacher.
SchoolSize scaled(SchoolSize size, double factor);

// The day the school is seen on, and the first day of its year.
QDate schoolToday();
QDate yearStart();
// The institution percent the school's institution tab is saved with.
inline const QString kInstitutionPercent = QStringLiteral("30");
inline const QString kSchoolUser = QStringLiteral("admin");
inline const QString kSchoolPassword = QStringLiteral("bench-pass");

// A context over the folder's year, with a prompter that answers nothing and a fixed clock, logged in
// as the school's user.
std::unique_ptr<AppContext> schoolContext(const QString &folder);

// Builds the school into an empty folder. Throws std::runtime_error when a step is refused.
void generateSchool(const QString &folder, const SchoolSize &size, unsigned seed);

// What a folder holds, counted.
struct SchoolCounts {
    long long students = 0;
    long long identities = 0;
    long long marksRows = 0;
    long long reportCards = 0;
    long long absences = 0;
    long long teachers = 0;
    long long registerLines = 0;
    long long cashLines = 0;
    long long journalLines = 0;
    long long accountRows = 0;
};
SchoolCounts countSchool(const QString &folder);

} // namespace qalvor::bench
