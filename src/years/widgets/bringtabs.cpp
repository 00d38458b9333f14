/*
 * Describes the classes tab and the teachers tab as data for one shared widget, RecordsBringTab,
 * and builds them beside the students' own tab. Each description carries the widget names, texts,
 * columns, and the functions that read and bring the records. BringTabs then keeps the year boxes
 * and labels of the three tabs, so that setYears can refill them together.
 */
#include "years/widgets/bringtabs.h"

#include "platform/widgets/controls.h"
#include "years/bringrecords.h"
#include "years/picklist.h"
#include "years/widgets/recordsbringtab.h"
#include "years/widgets/studentsbringtab.h"
#include "years/yearstexts.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace qalvor::years {
namespace {

using Rows = RecordsTabKind::Rows;

// A class is a single name, so each row has one cell, matching the one column of classesKind.
Rows classRows(const QStringList &names)
{
    Rows rows;
    for (const QString &name : names)
        rows << QStringList{name};
    return rows;
}

Rows teacherRows(const Teachers &teachers)
{
    Rows rows;
    for (const auto &teacher : teachers)
        rows << teacherCells(teacher);
    return rows;
}

// The values follow the member order of RecordsTabKind, so a swap of two names of the same type
// would still compile.
RecordsTabKind classesKind()
{
    return {"Picture4", "Combo1", "Label13", "Command8", texts::kShowClassesOfBothYears, "grd1", "grd2", "Command2",
            texts::kSourceClasses, texts::kTargetClasses, {texts::kClassColumn}, {twips(2500)}, 0, true,
            [](AppContext &context, const QString &source, const QString &target) -> std::optional<std::pair<Rows, Rows>> {
                const auto shown = showClasses(context, source, target);
                // No result is passed on as nothing, which stays distinct from a pair of empty
                // lists.
                if (!shown)
                    return std::nullopt;
                return std::pair{classRows(shown->first), classRows(shown->second)};
            },
            bringClasses};
}

// Headings and widths run in parallel, five of each. The last two columns have no heading and a
// width of 0.
RecordsTabKind teachersKind()
{
    return {"Picture7", "Combo3", "Label7", "Command7", texts::kShowTeachersOfBothYears, "grd7", "grd8", "Command6",
            texts::kSourceTeachers, texts::kTargetTeachers,
            {texts::kSerialColumn, texts::kNameColumn, texts::kPhoneColumn, QString(), QString()},
            {twips(1200), twips(2700), twips(1400), 0, 0}, 0, false,
            [](AppContext &context, const QString &source, const QString &target) -> std::optional<std::pair<Rows, Rows>> {
                const auto shown = showTeachers(context, source, target);
                if (!shown)
                    return std::nullopt;
                return std::pair{teacherRows(shown->first), teacherRows(shown->second)};
            },
            bringTeachers};
}

} // namespace

// The tabs belong to the tab widget. This object only borrows their boxes and labels, so setYears
// must not be called once the tab widget is gone.
BringTabs::BringTabs(AppContext &context, QTabWidget *tabs)
{
    auto *teachersTab = new RecordsBringTab(context, teachersKind(), tabs);
    auto *studentsTab = new StudentsBringTab(context, tabs);
    auto *classesTab = new RecordsBringTab(context, classesKind(), tabs);
    // The order of these calls is the order of the tabs on screen.
    tabs->addTab(teachersTab, texts::kTabBringTeachers);
    tabs->addTab(studentsTab, texts::kTabBringStudents);
    tabs->addTab(classesTab, texts::kTabBringClasses);
    m_sources = {teachersTab->source(), studentsTab->source(), classesTab->source()};
    m_targets = {teachersTab->target(), studentsTab->target(), classesTab->target()};
}

void BringTabs::setYears(const QStringList &archived, const QString &yearInUse)
{
    for (QComboBox *source : m_sources) {
        source->clear();
        source->addItems(archived);
        // Adding items to an empty box selects the first one, so the choice is taken away again
        // and the user has to pick a year.
        source->setCurrentIndex(-1);
    }
    // A year list with no year in use leaves the receiving year as it was.
    if (yearInUse.isEmpty())
        return;
    for (QLabel *target : m_targets)
        target->setText(yearInUse);
}

} // namespace qalvor::years
