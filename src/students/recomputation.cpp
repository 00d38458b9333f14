#include "students/recomputation.h"

#include "core/database.h"
#include "students/markstexts.h"
#include "students/marksview.h"
#include "students/reportcardrow.h"

#include <QHash>

namespace qalvor::students {
namespace {

QString subjectKey(const QString &cla, const QString &mat)
{
    return cla + QChar(0) + mat;
}

QString studentKey(const QString &cla, const QString &num)
{
    return cla + QChar(0) + num;
}

} // namespace

RecomputationCount recomputeAverages(
    const Database &db, const QString &className, const RecomputationProgress &progress)
{
    Transaction transaction(db);
    RecomputationCount count;
    const CoefficientTable table = storedCoefficientTable(db).value_or(CoefficientTable{});
    const PartWeights weights = weightsOf(table);

    QHash<QString, QString> coefficientOf;
    QHash<QString, QList<SubjectOfClass>> subjectsOf;
    for (const SubjectOfClass &subject : subjectsInOrder(db, className)) {
        if (!coefficientOf.contains(subjectKey(subject.cla, subject.mat)))
            coefficientOf.insert(subjectKey(subject.cla, subject.mat), subject.cof);
        subjectsOf[subject.cla].append(subject);
    }

    // Marks rows: a row of a current subject takes the subject's coefficient, any other keeps its own.
    QList<MarksRecord> records = marksRows(db, className);
    QHash<QString, QHash<QString, qsizetype>> firstOfStudent;
    {
        MarksFiguresWriter writer(db);
        for (qsizetype i = 0; i < records.size(); ++i) {
            MarksRecord &record = records[i];
            const QString storedCoefficient = record.marks.coefficient;
            record.marks.coefficient = coefficientOf.value(subjectKey(record.cla, record.mat), storedCoefficient);
            const SubjectFigures figures = computeSubject(record.marks, weights);
            auto &ofStudent = firstOfStudent[studentKey(record.cla, record.num)];
            if (!ofStudent.contains(record.mat))
                ofStudent.insert(record.mat, i);
            if (record.marks.coefficient == storedCoefficient && record.md == figures.testsAverage
                && record.mm == figures.subjectAverage && record.tot == figures.total)
                continue;
            record.md = figures.testsAverage;
            record.mm = figures.subjectAverage;
            record.tot = figures.total;
            writer.write(record.rowid, record.marks.coefficient, record.md, record.mm, record.tot);
            ++count.marksRows;
        }
    }

    // Report cards: each rewritten from its class's subjects and the first marks row of each.
    const QList<StoredReportCard> cards = reportCards(db, className);
    count.reportCards = int(cards.size());
    if (progress)
        progress(0, count.reportCards);
    {
        ReportCardFiguresWriter writer(db);
        int done = 0;
        for (const StoredReportCard &card : cards) {
            const QHash<QString, qsizetype> ofStudent = firstOfStudent.value(studentKey(card.cla, card.mtr));
            QList<MarksRow> rows;
            for (const SubjectOfClass &subject : subjectsOf.value(card.cla)) {
                MarksRow row;
                row.subject = subject.mat;
                const auto first = ofStudent.constFind(subject.mat);
                if (first != ofStudent.cend())
                    row.marks = records.at(*first).marks;
                row.marks.coefficient = subject.cof;
                rows.append(row);
            }
            const GeneralFigures general = computeMarks(rows, table);
            const ReportCardFigures figures = reportCardFigures(rows, general);
            if (figures != card.figures) {
                writer.write(card.num, figures);
                ++count.reportCardsChanged;
            }
            if (progress)
                progress(++done, count.reportCards);
        }
    }
    transaction.commit();
    return count;
}

QString recomputationCountText(int total)
{
    return QString::number(total) + markstexts::kStudentNoun;
}

QString recomputationEndText(int total)
{
    return markstexts::kRecomputeEnd + recomputationCountText(total) + markstexts::kRecomputeEndSuffix;
}

} // namespace qalvor::students
