/*
 * Computes and stores the figures of a class's report cards, then opens the report that prints
 * them. fillAnnualCards writes the rows first and the ranks afterwards. Its result carries the
 * opened student's row number, which openAnnualCards uses as its filter, so the two must be called
 * in that order. The layout names built here are the ones the report definitions carry.
 */
#include "students/annualcards.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/session.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/reportservice.h"
#include "students/absencestorage.h"
#include "students/classranking.h"
#include "students/reportcardrow.h"
#include "students/reportcardstorage.h"

namespace qalvor::students {

QString annualCardLayoutFor(int subjectCount)
{
    return subjectCount <= 12 ? kAnnualCardSmall : kAnnualCardLarge;
}

QString semesterCardLayoutFor(int semester, int subjectCount)
{
    // Nine subjects in semester 1 give size 13 and "Bulletin113"; five give "Bulletin107", padded
    // to two digits because semesterOf expects a name of 11 characters.
    const int size = subjectCount <= 7 ? 7 : subjectCount <= 13 ? 13 : 20;
    return QStringLiteral("Bulletin%1%2").arg(semester).arg(size, 2, 10, QChar(u'0'));
}

GeneralFigures annualFigures(const ReportCardFigures &figures, const CoefficientTable &table, int semester)
{
    // Block fields: subject, coefficient, tests average, exams 1 to 3, subject average.
    const int markField = semester == 0 ? kBlockFields - 1 : 2 + semester;
    // For semester 1 the mark is field 3, exam 1, and for semester 2 field 4. A block without a
    // counted mark is still appended, with counts false, which sets it apart from a real zero.
    QList<SubjectFigures> subjects;
    for (const ReportCardBlock &block : figures.blocks) {
        const auto average = countedMark(block.at(markField));
        SubjectFigures subject;
        subject.counts = average.has_value();
        subject.coefficient = numberOrZero(block.at(1));
        subject.average = average.value_or(ExactNumber());
        subjects.append(subject);
    }
    return computeGeneral(subjects, table);
}

// An unknown class and a failed read both give an empty text, which openAnnualCards turns into the
// filter 0.
QString annualClassNumber(AppContext &context, const QString &className)
{
    try {
        return classNumberOf(context.year().withCards(), className).value_or(QString());
    } catch (const DatabaseError &error) {
        qWarning("class number not read: %s", error.what());
        return {};
    }
}

AnnualResult fillAnnualCards(AppContext &context, const AnnualRequest &request)
{
    AnnualResult result;
    try {
        const Database &db = context.year().withCards();
        const CoefficientTable table = storedCoefficientTable(db).value_or(CoefficientTable{});
        const AnnualOptions &options = request.options;
        Transaction transaction(db);
        for (const StoredReportCard &card : reportCards(db, request.className)) {
            const GeneralFigures general = annualFigures(card.figures, table, request.semester);
            const bool isOpened = request.opened && card.mtr == request.opened->mtr;
            // ran is left unset, so writing the row clears the old rank; appreciation and date are
            // cleared the same way when their option is off.
            AnnualCardWrite row;
            row.num = card.num;
            row.moy = general.average;
            if (options.appreciation) {
                row.mena = general.appreciation.arabic;
                row.menf = general.appreciation.french;
            }
            if (options.date)
                row.dat = request.today.toString(Qt::ISODate);
            // With the option off an empty text is set, which clears Abs; an unset optional would
            // leave the stored hours.
            row.abs = options.absences ? absenceTotal(absences::storage::absenceHours(db, card.cla, card.mtr)) : QString();
            row.numm = request.classNumber;
            row.eco = context.session().panel(Session::Institution);
            row.ann = context.session().workingYear();
            if (isOpened) {
                row.nom = request.opened->nom;
                row.ser = request.opened->ser;
                result.openedNum = card.num;
                result.openedFigures = general;
            }
            writeAnnualCard(db, row);
        }
        // Ranks wait until the loop has written the new averages, because the cards are read back
        // from the database here, inside the same transaction.
        if (options.rank) {
            for (const RankedCard &ranked : rankedInOrder(classReportCards(db, request.className))) {
                writeRank(db, ranked.num, ranked.ran);
                if (request.opened && ranked.num == result.openedNum)
                    result.openedRank = ranked.ran;
            }
        }
        transaction.commit();
        result.stored = true;
    } catch (const DatabaseError &error) {
        qWarning("annual report cards not stored: %s", error.what());
        // Drops what the loop had already noted about the opened student, so that a failed run
        // reports no row and no figures.
        result = {};
        result.message = sharedtexts::kWriteFailed;
    }
    return result;
}

bool openAnnualCards(AppContext &context, int subjectCount, const AnnualRequest &request, const AnnualResult &result)
{
    const QString layout = request.semester == 0 ? annualCardLayoutFor(subjectCount)
                                                 : semesterCardLayoutFor(request.semester, subjectCount);
    if (request.opened)
        return reports::open(context, layout, reports::Filter::of(reports::FilterField::Num, result.openedNum));
    bool isNumber = false;
    const qint64 classNumber = request.classNumber.toLongLong(&isNumber);
    return reports::open(context, layout, reports::Filter::of(reports::FilterField::Numm, isNumber ? classNumber : 0));
}

} // namespace qalvor::students
