#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace qalvor {
class Database;
}

// The report-card rows (cards.Tbulletin): what mark entry, recomputation, the annual cards, the
// class ranking, the subjects of a class and the student record read and write of them. A stored Null
// reads as an empty text. The connection must have the cards database attached as "cards".
namespace qalvor::students {

constexpr int kBlockCount = 20;
// Fields of a report-card block: subject, coefficient, tests average, exams 1 to 3, subject average.
constexpr int kBlockFields = 7;
using ReportCardBlock = std::array<QString, kBlockFields>;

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
// The first report-card row of the student (class, number in class).
std::optional<StoredReportCard> reportCardOf(const Database &db, const QString &className, const QString &number);
// Its remark typed on the marks tab (obs19).
std::optional<QString> reportCardRemark(const Database &db, const QString &className, const QString &number);

// What the recomputation of averages reads of a report-card row: the subject, coefficient and subject
// average of each block, and the general average.
struct ReportCardAverages {
    qint64 num = 0;
    QString cla;
    QString mtr;
    std::array<QString, kBlockCount> subjects;
    std::array<QString, kBlockCount> coefficients;
    std::array<QString, kBlockCount> averages;
    QString moy;
};
// The rows of one class, or of every class when the name is null, in reading order.
std::vector<ReportCardAverages> reportCardAverages(const Database &db, const QString &className = QString());

// What the annual report grid shows of a report-card row: the name, the subject names, the subject
// averages and the general average, each as stored.
struct AnnualReportRow {
    QString nom;
    std::array<QString, kBlockCount> subjects;
    std::array<QString, kBlockCount> averages;
    QString moy;
};
// The rows of one class (exact name), in reading order.
QList<AnnualReportRow> annualReportRows(const Database &db, const QString &className);

// The general average of every report-card row of the school, in reading order.
struct GeneralAverage {
    qint64 num = 0;
    QString moy;
};
std::vector<GeneralAverage> generalAverages(const Database &db);
// Writes each row's annual decision (obs17) with one statement.
void writeDecisions(const Database &db, const std::vector<std::pair<qint64, QString>> &decisions);

// A report-card row as its writer stores it.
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

// The one writer of report-card rows for marks: the mark entries of the marks tab and of the class
// grid and the recomputation of averages store them through it, inside their caller's transaction.
class ReportCardWriter {
public:
    enum class Fields {
        // A mark of the marks tab: the header, absences, rank, remarks 18 and 19, every block, the
        // general average and its appreciations.
        Whole,
        // A mark of the class grid: class, number in class, name, serial, class number, institution,
        // year, date and every block.
        Identity,
        // A recomputation: the coefficient and subject average of every block and the general average.
        Averages,
    };
    ReportCardWriter(const Database &db, Fields fields);
    ~ReportCardWriter();
    // Adds the row whole, remarks 1 to 17 and 20 empty, at once.
    void add(const ReportCardWrite &row);
    // Queues the writer's fields of a stored row; flush() writes every queued row with one statement.
    void update(qint64 num, const ReportCardWrite &row);
    void flush();

private:
    struct Queue;
    std::unique_ptr<Queue> m_queue;
};

// What the annual report cards write into a row.
struct AnnualCardWrite {
    qint64 num = 0;
    QString moy;
    QString mena;
    QString menf;
    QString dat;
    std::optional<QString> abs; // none: the stored hours stay
    QString ran;
    QString numm;
    QString eco;
    QString ann;
    std::optional<QString> nom; // the opened student's name and serial; none on the class's other rows
    QString ser;
};
void writeAnnualCard(const Database &db, const AnnualCardWrite &row);
// The table the report cards are printed from.
QString annualCardTable();

struct RankedCard {
    qint64 num = 0; // the report-card row
    QString mtr;    // number in class
    QString nom;
    QString moy;    // the general average as stored
    QString ran;    // the rank given
};
// The report-card rows of the class (exact name), in reading order.
QList<RankedCard> classReportCards(const Database &db, const QString &className);
void writeRank(const Database &db, qint64 num, const QString &ran);

// After the subject at the given position left the class: on each report card of the class the
// blocks after it move one place towards the front and the last block is emptied, so that every
// block holds the subject at its position again.
void closeReportCardGap(const Database &db, const QString &className, int position);

// Refiles the rows of a class and number in class (compared by value) under another class, number
// and class number.
void moveReportCards(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
                     const QString &toNum, qint64 toClassNumber);
// Removes the rows of the serial or of the class and number in class (compared by value).
void removeReportCards(const Database &db, const QString &ser, const QString &cla, long long num);

} // namespace qalvor::students
