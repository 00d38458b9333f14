/*
 * Recomputes averages in two passes within one transaction. The marks pass refreshes the
 * coefficient, subject average and total of each marks row and collects the subject averages by
 * student. The cards pass then copies those averages into the matching report card blocks and
 * derives the general average from them. Only rows and cards whose texts change are queued for
 * writing, and each pass ends with a flush.
 */
#include "students/recomputation.h"

#include "core/database.h"
#include "students/markstexts.h"
#include "students/marksrule.h"
#include "students/marksstorage.h"
#include "students/reportcardstorage.h"

#include <QHash>

#include <utility>
#include <vector>

namespace qalvor::students {
namespace {

// A student: class and number in class, the key of his marks rows and his report card.
using StudentKey = std::pair<QString, QString>;

// A subject average the marks pass gave a student.
struct WorkEntry {
    QString subject;
    QString text;        // the subject average as stored
    ExactNumber average;
};

// The current coefficient of each subject of the class, by name (the first subject row of a name).
QHash<QString, QString> currentCoefficients(const Database &db, const QString &className)
{
    QHash<QString, QString> coefficients;
    // With no class given the map stays empty, so marks rows and cards keep their own
    // coefficients; one subject name may carry different coefficients in different classes.
    if (className.isNull())
        return coefficients;
    for (const SubjectOfClass &subject : subjectsInOrder(db, className)) {
        if (!coefficients.contains(subject.mat))
            coefficients.insert(subject.mat, subject.cof);
    }
    return coefficients;
}

// The first block of the card that carries the subject, or -1.
int blockOf(const ReportCardAverages &card, const QString &subject)
{
    for (int k = 0; k < kBlockCount; ++k) {
        if (card.subjects.at(k) == subject)
            return k;
    }
    return -1;
}

// Returns the subject averages by class and number, and raises count.marksRows for each row it
// queues. Rows without a subject average give no entry.
QHash<StudentKey, QList<WorkEntry>> marksPass(const Database &db, const QString &className, const PartWeights &weights,
                                              const QHash<QString, QString> &coefficients, RecomputationCount &count)
{
    QHash<StudentKey, QList<WorkEntry>> entries;
    MarksRowWriter writer(db, MarksRowWriter::Fields::Figures);
    MarksRowWrite changed;
    forEachMarksFigures(db, className, [&](const MarksFigures &row) {
        changed.cof = coefficients.value(row.mat, row.cof);
        SubjectFigures figures = subjectFromTestsAverage(row.md, row.exams, changed.cof, weights);
        // A row that yields no average keeps its stored average and total, though its coefficient
        // may still be updated.
        changed.mm = figures.counts ? figures.subjectAverage : row.mm;
        changed.tot = figures.counts ? figures.total : row.tot;
        if (changed.cof != row.cof || changed.mm != row.mm || changed.tot != row.tot) {
            writer.update(row.rowid, changed);
            ++count.marksRows;
        }
        if (figures.counts)
            entries[{row.cla, row.num}].append({row.mat, figures.subjectAverage, std::move(figures.average)});
    });
    // Updates are only queued during the read, because nothing may be written while
    // forEachMarksFigures is running; they are written here.
    writer.flush();
    return entries;
}

} // namespace

RecomputationCount recomputeAverages(const Database &db, const QString &className,
                                     const RecomputationProgress &progress)
{
    Transaction transaction(db);
    RecomputationCount count;
    const PartWeights weights = weightsOf(storedCoefficientTable(db).value_or(CoefficientTable{}));
    const QHash<QString, QString> coefficients = currentCoefficients(db, className);
    const QHash<StudentKey, QList<WorkEntry>> entries = marksPass(db, className, weights, coefficients, count);

    const std::vector<ReportCardAverages> cards = reportCardAverages(db, className);
    const int total = int(cards.size());
    if (progress)
        progress(0, total);
    ReportCardWriter writer(db, ReportCardWriter::Fields::Averages);
    // Reused for each card. The loop over the blocks resets both fields of every block, so nothing
    // carries over from the card before.
    ReportCardWrite changed;
    QList<SubjectFigures> applied;
    for (const ReportCardAverages &card : cards) {
        ++count.reportCards;
        for (int k = 0; k < kBlockCount; ++k) {
            // A subject the class lists takes its current coefficient in its first block only.
            const auto current = coefficients.constFind(card.subjects.at(k));
            // If a subject stands in blocks 2 and 5, blockOf gives 2, so block 2 takes the current
            // coefficient and block 5 keeps its own.
            const bool carried = current != coefficients.cend() && blockOf(card, card.subjects.at(k)) == k;
            changed.figures.blocks.at(k).at(1) = carried ? *current : card.coefficients.at(k);
            changed.figures.blocks.at(k).at(kBlockFields - 1) = card.averages.at(k);
        }
        applied.clear();
        for (const WorkEntry &entry : entries.value({card.cla, card.mtr})) {
            // An empty block belongs to no subject.
            const int k = entry.subject.isEmpty() ? -1 : blockOf(card, entry.subject);
            // A subject that is not on the card does not enter its general average.
            if (k < 0)
                continue;
            ReportCardBlock &block = changed.figures.blocks.at(k);
            block.at(kBlockFields - 1) = entry.text;
            SubjectFigures subject;
            subject.counts = true;
            subject.average = entry.average;
            // Read from the block, so the coefficients must already be set by the loop above. A
            // text that is not a number counts as 0.
            subject.coefficient = numberOrZero(block.at(1));
            applied.append(std::move(subject));
        }
        // Averages 12.83 and 10 under the coefficients 3 and 2 give 58.49 / 5 = 11.698, shown as
        // "11.7". When no average can be formed, the card keeps its stored one.
        changed.figures.moy = generalAverage(applied).value_or(card.moy);
        bool differs = changed.figures.moy != card.moy;
        for (int k = 0; k < kBlockCount && !differs; ++k) {
            differs = changed.figures.blocks.at(k).at(1) != card.coefficients.at(k)
                || changed.figures.blocks.at(k).at(kBlockFields - 1) != card.averages.at(k);
        }
        if (differs) {
            writer.update(card.num, changed);
            ++count.reportCardsChanged;
        }
        // The count was raised at the top of the loop, so progress runs from 1 to total after the
        // initial 0, for unchanged cards too.
        if (progress)
            progress(count.reportCards, total);
    }
    writer.flush();
    // Both flushes come before the commit, so marks rows and report cards are committed together.
    transaction.commit();
    return count;
}

QString recomputationCountText(int total)
{
    return QString::number(total) + markstexts::kStudentNoun;
}

QString recomputationEndText(int total)
{
    // The suffix is joined straight to the student noun that ends the count text, completing that
    // word.
    return markstexts::kRecomputeEnd + recomputationCountText(total) + markstexts::kRecomputeEndSuffix;
}

} // namespace qalvor::students
