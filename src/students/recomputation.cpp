#include "students/recomputation.h"

#include "core/database.h"
#include "students/markstexts.h"
#include "students/marksrule.h"
#include "students/reportcardrow.h"

#include <QHash>

#include <array>
#include <utility>

namespace qalvor::students {
namespace {

// (class, subject) or (class, number in class).
using Key = std::pair<QString, QString>;

// The first subject row of a name in its class: its position among the class's subjects and its
// coefficient, which every marks row of that subject takes.
struct SubjectPlace {
    qsizetype position = 0;
    QString cof;
};

struct ClassSubjects {
    QList<SubjectOfClass> inOrder;
    QList<qsizetype> firstOfName; // for each subject row, the position of the first row of its name
};

// What a report card shows of the first marks row of a student and subject.
struct CardPart {
    std::array<QString, kExamCount> exams;
    SubjectFigures figures;
};

struct ChangedCard {
    qint64 num = 0;
    ReportCardFigures figures;
    ReportCardFigures before;
};

} // namespace

RecomputationCount recomputeAverages(
    const Database &db, const QString &className, const RecomputationProgress &progress)
{
    Transaction transaction(db);
    RecomputationCount count;
    const CoefficientTable table = storedCoefficientTable(db).value_or(CoefficientTable{});
    const PartWeights weights = weightsOf(table);

    QHash<QString, ClassSubjects> subjectsOf;
    QHash<Key, SubjectPlace> placeOf;
    for (const SubjectOfClass &subject : subjectsInOrder(db, className)) {
        ClassSubjects &ofClass = subjectsOf[subject.cla];
        const qsizetype position = ofClass.inOrder.size();
        const auto first = placeOf.constFind({subject.cla, subject.mat});
        if (first == placeOf.cend())
            placeOf.insert({subject.cla, subject.mat}, {position, subject.cof});
        ofClass.firstOfName.append(first == placeOf.cend() ? position : first->position);
        ofClass.inOrder.append(subject);
    }

    // Marks rows, read one by one: a row of a current subject takes the subject's coefficient, any other
    // keeps its own. The first row of each student and current subject, in reading order, is kept for
    // the report cards: slotsOf gives where the student's slots begin, one per subject of his class.
    QHash<Key, qsizetype> slotsOf;
    QList<qsizetype> partOfSlot;
    QList<CardPart> parts;
    {
        MarksFiguresWriter writer(db);
        SubjectMarks marks;
        forEachMarksRow(db, className, [&](const MarksRecord &record) {
            const auto place = placeOf.constFind({record.cla, record.mat});
            marks = record.marks;
            if (place != placeOf.cend())
                marks.coefficient = place->cof;
            SubjectFigures figures = computeSubject(marks, weights);
            if (marks.coefficient != record.marks.coefficient || record.md != figures.testsAverage
                || record.mm != figures.subjectAverage || record.tot != figures.total) {
                writer.write(record.rowid, marks.coefficient, figures.testsAverage, figures.subjectAverage,
                             figures.total);
                ++count.marksRows;
            }
            if (place == placeOf.cend())
                return;
            const Key student{record.cla, record.num};
            auto studentSlots = slotsOf.constFind(student);
            if (studentSlots == slotsOf.cend()) {
                studentSlots = slotsOf.insert(student, partOfSlot.size());
                partOfSlot.insert(partOfSlot.size(), subjectsOf.value(record.cla).inOrder.size(), -1);
            }
            qsizetype &part = partOfSlot[*studentSlots + place->position];
            if (part >= 0)
                return;
            part = parts.size();
            parts.append({record.marks.exams, std::move(figures)});
        });
        writer.flush();
    }

    // Report cards, read one by one: each rewritten from its class's subjects and the first marks row of
    // each, whose figures the marks pass computed with the same coefficient. The rows that change are
    // written once the reading is over.
    const int total = progress ? reportCardCount(db, className) : 0;
    if (progress)
        progress(0, total);
    QList<ChangedCard> changed;
    {
        const CardPart none;
        QList<SubjectFigures> subjectFigures;
        forEachReportCard(db, className, [&](const StoredReportCard &card) {
            ++count.reportCards;
            ReportCardFigures figures;
            subjectFigures.clear();
            const auto ofClass = subjectsOf.constFind(card.cla);
            if (ofClass != subjectsOf.cend()) {
                const auto studentSlots = slotsOf.constFind({card.cla, card.mtr});
                for (qsizetype k = 0; k < ofClass->inOrder.size(); ++k) {
                    const qsizetype part
                        = studentSlots == slotsOf.cend() ? -1 : partOfSlot.at(*studentSlots + ofClass->firstOfName.at(k));
                    const CardPart &shown = part >= 0 ? parts.at(part) : none;
                    const SubjectOfClass &subject = ofClass->inOrder.at(k);
                    if (k < kBlockCount) {
                        figures.blocks.at(k) = reportCardBlock(subject.mat, subject.cof, shown.figures.testsAverage,
                                                               shown.exams, shown.figures.subjectAverage);
                    }
                    subjectFigures.append(shown.figures);
                }
            }
            const GeneralFigures general = computeGeneral(subjectFigures, table);
            figures.moy = general.average;
            figures.mena = general.appreciation.arabic;
            figures.menf = general.appreciation.french;
            if (figures != card.figures)
                changed.append({card.num, figures, card.figures});
            if (progress)
                progress(count.reportCards, total);
        });
    }
    ReportCardFiguresWriter writer(db);
    for (const ChangedCard &card : std::as_const(changed))
        writer.write(card.num, card.figures, card.before);
    writer.flush();
    count.reportCardsChanged = int(changed.size());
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
