#include "shell/yearchoice.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearrecordcount.h"

namespace qalvor {

YearChoice chooseYear(const QList<YearListRow> &rows)
{
    YearChoice choice;
    for (const YearListRow &row : rows) {
        if (row.sup != QLatin1String("0"))
            continue;
        choice.years << row.ann;
        if (row.act == QLatin1String("1"))
            choice.inUse = row.ann;
    }
    return choice;
}

std::optional<QString> yearKind(const QList<YearListRow> &rows, const QString &year)
{
    for (const YearListRow &row : rows) {
        if (row.ann == year)
            return row.act == QLatin1String("1") ? kYearKindInUse : kYearKindArchive;
    }
    return std::nullopt;
}

YearListReading readYearChoice(const QString &folder)
{
    YearListReading reading;
    try {
        reading.rows = readYearList(folder);
        reading.opened = true;
    } catch (const DatabaseError &error) {
        qWarning("year list: %s", error.what());
        reading.problem = QStringLiteral("تعذر فتح قائمة السنوات الدراسية (%1) في مجلد البرنامج:\n%2\n%3")
                              .arg(yearfiles::kYearList, leftToRight(folder), error.userText());
        return reading;
    }
    reading.choice = chooseYear(reading.rows);
    if (reading.choice.inUse.isEmpty())
        reading.problem = QStringLiteral("لا توجد في قائمة السنوات الدراسية (%1) سنة دراسية قيد الاستعمال، "
                                         "لذلك لا يمكن الدخول إلى البرنامج.")
                              .arg(yearfiles::kYearList);
    return reading;
}

YearCount countWorkingYear(AppContext &context, const QString &year)
{
    YearCount count;
    context.session().setStartYear(year);
    try {
        count.total = countYearRecords(context.year().cont1());
    } catch (const DatabaseError &error) {
        qWarning("year count: %s", error.what());
        count.problem = QStringLiteral("تعذر فتح قاعدة بيانات السنة الدراسية %1: %2")
                            .arg(leftToRight(year), userMessage(error, QStringLiteral("تعذرت قراءة الملف.")));
    }
    return count;
}

} // namespace qalvor
