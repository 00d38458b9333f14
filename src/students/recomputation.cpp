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
    // Each student's marks rows chained in reading order: the first row of a subject is the one the
    // report card shows.
    QHash<Key, qsizetype> firstRowOf;
    QList<qsizetype> nextRowOf(records.size(), -1);
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        const Key student{records.at(i).cla, records.at(i).num};
        const auto found = firstRowOf.find(student);
        if (found == firstRowOf.end()) {
            firstRowOf.insert(student, i);
        } else {
            nextRowOf[i] = *found;
            *found = i;
        }
    }

    // Report cards: each rewritten from its class's subjects and the first marks row of each, whose
    // figures the marks pass computed with the same coefficient.
    const QList<StoredReportCard> cards = reportCards(db, className);
    count.reportCards = int(cards.size());
    if (progress)
        progress(0, count.reportCards);
    {
        ReportCardFiguresWriter writer(db);
        const SubjectFigures noFigures;
        const SubjectMarks noMarks;
        QList<qsizetype> rowOfSubject;
        QList<SubjectFigures> subjectFigures;
        int done = 0;
        for (const StoredReportCard &card : cards) {
            const QList<SubjectOfClass> subjects = subjectsOf.value(card.cla);
            rowOfSubject.fill(-1, subjects.size());
            for (qsizetype i = firstRowOf.value({card.cla, card.mtr}, -1); i >= 0; i = nextRowOf.at(i)) {
                for (qsizetype k = 0; k < subjects.size(); ++k) {
                    if (rowOfSubject.at(k) < 0 && subjects.at(k).mat == records.at(i).mat)
                        rowOfSubject[k] = i;
                }
            }
            ReportCardFigures figures;
            subjectFigures.clear();
            for (qsizetype k = 0; k < subjects.size(); ++k) {
                const qsizetype row = rowOfSubject.at(k);
                const SubjectFigures &subject = row >= 0 ? figuresOf.at(row) : noFigures;
                const SubjectMarks &marks = row >= 0 ? records.at(row).marks : noMarks;
                if (k < kBlockCount) {
                    figures.blocks.at(k) = reportCardBlock(subjects.at(k).mat, subjects.at(k).cof, subject.testsAverage,
                                                           marks.exams, subject.subjectAverage);
                }
                subjectFigures.append(subject);
            }
            const GeneralFigures general = computeGeneral(subjectFigures, table);
            figures.moy = general.average;
            figures.mena = general.appreciation.arabic;
            figures.menf = general.appreciation.french;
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
