#pragma once

#include "students/marksrule.h"
#include "students/marksstorage.h"
#include "students/reportcardstorage.h"

#include <QDate>
#include <QString>

namespace qalvor {
class AppContext;
}

// The annual report cards: every report-card row of a class gets its general average of the year,
// its appreciation, its rank, its absence hours and its date as the options say, in one transaction;
// then the card of the opened student or the cards of the whole class open.
namespace qalvor::students {

inline const QString kAnnualCardSmall = QStringLiteral("notes7");
inline const QString kAnnualCardLarge = QStringLiteral("Bulletin20");

// The layout that holds a class's subjects: up to 12 the small card, more the large one.
QString annualCardLayoutFor(int subjectCount);

// The semester card of a class: semester 1 or 2, up to 7 subjects, 8 to 13, 14 and more.
QString semesterCardLayoutFor(int semester, int subjectCount);

// The general average and the appreciation of a row from its coefficients and its stored subject
// averages (semester 0, the year) or the semester's exam (exam 1 or 2).
GeneralFigures annualFigures(const ReportCardFigures &figures, const CoefficientTable &table, int semester = 0);

struct AnnualOptions {
    bool rank = true;
    bool appreciation = true;
    bool date = true;
    bool absences = true;
};

struct OpenedCardStudent {
    QString mtr;
    QString nom;
    QString ser;
};

struct AnnualRequest {
    QString className;
    QString classNumber; // Tclasses.num, written to numm
    AnnualOptions options;
    QDate today;
    std::optional<OpenedCardStudent> opened; // the student's card; none for the whole class
    int semester = 0;                        // 0 the year's card, 1 or 2 a semester's
};

struct AnnualResult {
    bool stored = false;
    QString message;     // shown with the error icon when not empty
    qint64 openedNum = 0; // the opened student's row, 0 when he has none
    GeneralFigures openedFigures;
    QString openedRank;
};

// The class's number (Tclasses.num) its cards carry; empty when the class is unknown or unreadable.
QString annualClassNumber(AppContext &context, const QString &className);

// Fills the class's rows and ranks them when asked, all or nothing.
AnnualResult fillAnnualCards(AppContext &context, const AnnualRequest &request);

// The opened student's card (num) or the class's cards (numm), in the layout of its number of subjects
// and of the request's semester.
bool openAnnualCards(AppContext &context, int subjectCount, const AnnualRequest &request, const AnnualResult &result);

} // namespace qalvor::students
