#pragma once

#include "students/coefficienttable.h"
#include "students/marksrule.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qalvor {
class Database;
}

// The stored side of marks: the coefficient table (Tcoffdevoirs and its defaults Tcoffdevoirs1), the
// marks rows (Tnotes), the report-card rows (cards.Tbulletin), and what they read from the classes,
// subjects and absences. A stored Null reads as an empty text. Report cards need the cards database
// attached as "cards".
namespace qalvor::students {

constexpr int kBlockCount = 20;
// Fields of a report-card block: subject, coefficient, tests average, exams 1 to 3, subject average.
constexpr int kBlockFields = 7;
using ReportCardBlock = std::array<QString, kBlockFields>;

std::optional<CoefficientTable> storedCoefficientTable(const Database &db);
std::optional<CoefficientTable> defaultCoefficientTable(const Database &db);
// Writes the table into the first row of Tcoffdevoirs, or adds that row when the year has none.
void writeCoefficientTable(const Database &db, const CoefficientTable &table);

// The class number (Tclasses.num) of the first class of that name.
std::optional<QString> classNumberOf(const Database &db, const QString &className);

struct SubjectOfClass {
    QString cla;
    QString mat;
    QString cof;
    QString nbr; // the class's number of subjects
    QString nme; // the class number the subject rows carry
};
// The subjects of one class, or of every class when the name is null, in report-card order.
QList<SubjectOfClass> subjectsInOrder(const Database &db, const QString &className = QString());

// One marks row: a student's marks in one subject.
struct MarksRecord {
    qint64 rowid = 0;
    QString cla;
    QString num;
    QString mat;
    SubjectMarks marks; // tests, exams and the row's own coefficient
    QString md;
    QString mm;
    QString tot;
};
// A student's marks rows in reading order.
QList<MarksRecord> marksOfStudent(const Database &db, const QString &className, const QString &number);
// The marks rows of one class, or of the whole year when the name is null, in reading order.
QList<MarksRecord> marksRows(const Database &db, const QString &className = QString());
// The same rows handed one by one to visit, in one record reused from row to row, so that a pass over a
// large year keeps none of them; visit must not write while the rows are being read.
void forEachMarksRow(const Database &db, const QString &className, const std::function<void(const MarksRecord &)> &visit);

// What a mark entry writes into a marks row; the identity fields go only into a new row.
struct MarksRowWrite {
    QString cla;
    QString num;
    QString nom;
    QString ser;
    QString nbr;
    QString nme;
    QString mat;
    QString cof;
    SubjectMarks marks;
    QString md;
    QString mm;
    QString tot;
};
void insertMarksRow(const Database &db, const MarksRowWrite &row);
// Rewrites subject, coefficient, marks and figures of a stored row; its identity stays.
void updateMarksRow(const Database &db, qint64 rowid, const MarksRowWrite &row);

// Bulk rewrite of the figures of marks rows.
class MarksFiguresWriter {
public:
    explicit MarksFiguresWriter(const Database &db);
    ~MarksFiguresWriter();
    // Queues the row's new figures; flush() writes every queued row with one statement.
    void write(qint64 rowid, const QString &cof, const QString &md, const QString &mm, const QString &tot);
    void flush();

private:
    struct Prepared;
    std::unique_ptr<Prepared> m_prepared;
};

// The figures of a report-card row that follow the marks: the blocks, the general average and its
// appreciation.
struct ReportCardFigures {
    std::array<ReportCardBlock, kBlockCount> blocks;
    QString moy;
    QString mena;
    QString menf;
    bool operator==(const ReportCardFigures &) const = default;
};

struct StoredReportCard {
    qint64 num = 0;
    QString cla;
    QString mtr;
    ReportCardFigures figures;
};
// The report-card rows of one class, or of every class when the name is null, in reading order.
QList<StoredReportCard> reportCards(const Database &db, const QString &className = QString());
// The same rows handed one by one to visit, as forEachMarksRow does.
void forEachReportCard(const Database &db, const QString &className,
                       const std::function<void(const StoredReportCard &)> &visit);
int reportCardCount(const Database &db, const QString &className = QString());

class ReportCardFiguresWriter {
public:
    explicit ReportCardFiguresWriter(const Database &db);
    ~ReportCardFiguresWriter();
    // Writes the figures over the stored ones; when only averages and appreciations differ, only
    // those are written, queued until flush().
    void write(qint64 num, const ReportCardFigures &figures, const ReportCardFigures &before);
    void flush();

private:
    struct Prepared;
    std::unique_ptr<Prepared> m_prepared;
};

// A whole report-card row as a mark entry writes it.
struct ReportCardWrite {
    QString cla;
    QString mtr;
    QString nom;
    QString ser;
    QString numm;
    QString eco;
    QString ann;
    QDate dat;
    QString abs;
    QString ran;
    QString obs18;
    QString obs19;
    ReportCardFigures figures;
};
// The first report-card row of the student (class, number in class).
std::optional<qint64> reportCardOf(const Database &db, const QString &className, const QString &number);
// Its remark typed on the marks tab (obs19).
std::optional<QString> reportCardRemark(const Database &db, const QString &className, const QString &number);
// Rewrites the row's header, remarks 18 and 19 and all 20 blocks; remarks 1 to 17 and 20 stay.
void updateReportCard(const Database &db, qint64 num, const ReportCardWrite &row);
// Rewrites the row's identity (class, number, name, serial, class number, institution, year, date) and
// all 20 blocks; averages, appreciations, rank, absences and remarks stay.
void updateReportCardMarks(const Database &db, qint64 num, const ReportCardWrite &row);
// Adds the row, remarks 1 to 17 and 20 empty.
void insertReportCard(const Database &db, const ReportCardWrite &row);

// The student's absence hours, one stored text per absence.
QStringList absenceHours(const Database &db, const QString &className, const QString &number);

} // namespace qalvor::students
