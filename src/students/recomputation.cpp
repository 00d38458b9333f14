#include "students/recomputation.h"

#include "core/database.h"
#include "students/markstexts.h"
#include "students/marksrule.h"
#include "students/marksview.h"
#include "students/reportcardrow.h"

#include <QHash>

#include <utility>

namespace qalvor::students {
namespace {

// (class, subject) or (class, number in class).
using Key = std::pair<QString, QString>;

} // namespace

RecomputationCount recomputeAverages(
    const Database &db, const QString &className, const RecomputationProgress &progress)
{
    Transaction transaction(db);
    RecomputationCount count;
    const CoefficientTable table = storedCoefficientTable(db).value_or(CoefficientTable{});
    const PartWeights weights = weightsOf(table);

    QHash<Key, QString> coefficientOf;
    QHash<QString, QList<SubjectOfClass>> subjectsOf;
    for (const SubjectOfClass &subject : subjectsInOrder(db, className)) {
        if (!coefficientOf.contains({subject.cla, subject.mat}))
            coefficientOf.insert({subject.cla, subject.mat}, subject.cof);
        subjectsOf[subject.cla].append(subject);
    }

    // Marks rows: a row of a current subject takes the subject's coefficient, any other keeps its own.
    QList<MarksRecord> records = marksRows(db, className);
    QList<SubjectFigures> figuresOf;
    figuresOf.reserve(records.size());
    {
        MarksFiguresWriter writer(db);
        for (MarksRecord &record : records) {
            const QString storedCoefficient = record.marks.coefficient;
            record.marks.coefficient = coefficientOf.value({record.cla, record.mat}, storedCoefficient);
            figuresOf.append(computeSubject(record.marks, weights));
            const SubjectFigures &figures = figuresOf.constLast();
            if (record.marks.coefficient == storedCoefficient && record.md == figures.testsAverage
                && record.mm == figures.subjectAverage && record.tot == figures.total)
                continue;
            writer.write(record.rowid, record.marks.coefficient, figures.testsAverage, figures.subjectAverage,
                         figures.total);
            ++count.marksRows;
        }
        writer.flush();
    }
    // The first row of a student and subject is the one the report card shows: the rows are taken
    // from the last to the first, each over the one after it.
    QHash<Key, QHash<QString, qsizetype>> firstOfStudent;
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        firstOfStudent[{records.at(i).cla, records.at(i).num}].insert(records.at(i).mat, i);

    // Report cards: each rewritten from its class's subjects and the first marks row of each, whose
    // figures the marks pass computed with the same coefficient.
    const QList<StoredReportCard> cards = reportCards(db, className);
    count.reportCards = int(cards.size());
    if (progress)
        progress(0, count.reportCards);
    {
        ReportCardFiguresWriter writer(db);
        int done = 0;
        for (const StoredReportCard &card : cards) {
            const auto found = firstOfStudent.constFind({card.cla, card.mtr});
            const QHash<QString, qsizetype> *ofStudent = found == firstOfStudent.cend() ? nullptr : &found.value();
            QList<MarksRow> rows;
            QList<SubjectFigures> subjectFigures;
            for (const SubjectOfClass &subject : subjectsOf.value(card.cla)) {
                MarksRow row;
                row.subject = subject.mat;
                SubjectFigures figures;
                const qsizetype first = ofStudent ? ofStudent->value(subject.mat, -1) : -1;
                if (first >= 0) {
                    row.marks = records.at(first).marks;
                    figures = figuresOf.at(first);
                    row.testsAverage = figures.testsAverage;
                    row.subjectAverage = figures.subjectAverage;
                    row.total = figures.total;
                }
                row.marks.coefficient = subject.cof;
                rows.append(row);
                subjectFigures.append(figures);
            }
            const ReportCardFigures figures = reportCardFigures(rows, computeGeneral(subjectFigures, table));
            if (figures != card.figures) {
                writer.write(card.num, figures, card.figures);
                ++count.reportCardsChanged;
            }
            if (progress)
                progress(++done, count.reportCards);
        }
        writer.flush();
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
