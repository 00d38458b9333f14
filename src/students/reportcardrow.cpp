/*
 * Builds the figures of one report card in memory from marks rows already computed, and adds up
 * absence hours.
 */
#include "students/reportcardrow.h"

namespace qalvor::students {

ReportCardFigures reportCardFigures(const QList<MarksRow> &rows, const GeneralFigures &general)
{
    ReportCardFigures figures;
    // With 3 rows, the other 17 blocks stay null texts; a 21st row is dropped.
    for (qsizetype k = 0; k < rows.size() && k < kBlockCount; ++k) {
        const MarksRow &row = rows.at(k);
        figures.blocks.at(k)
            = reportCardBlock(row.subject, row.marks.coefficient, row.testsAverage, row.marks.exams, row.subjectAverage);
    }
    figures.moy = general.average;
    figures.mena = general.appreciation.arabic;
    figures.menf = general.appreciation.french;
    return figures;
}

ReportCardBlock reportCardBlock(const QString &subject, const QString &coefficient, const QString &testsAverage,
                                const std::array<QString, kExamCount> &exams, const QString &subjectAverage)
{
    // Must keep the order of blockFields(): mat, cof, md, e1, e2, e3, mm.
    return {subject, coefficient, testsAverage, exams.at(0), exams.at(1), exams.at(2), subjectAverage};
}

QString absenceTotal(const QStringList &hours)
{
    ExactNumber total;
    for (const QString &hour : hours)
        total = total + numberOrZero(hour);
    return shownNumber(total);
}

} // namespace qalvor::students
