/*
 * Decides what a toolbar click leads to and prepares the session panels the main window starts
 * from. A button carries a key; decide() turns the key into an action, looking up the page and the
 * right it needs in one table and reading that right from the session's panels. It opens nothing
 * itself: the start date is a separate question, asked through needsStartDate() with the page name
 * and startDateSet() with the working year. The load clears the panels, which hold no rights again
 * until logIn() fills them.
 */
#include "shell/navigation.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/session.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "shell/shelltexts.h"
#include "shell/yearchoice.h"

namespace qalvor::shell::navigation {
namespace {

struct PageKey {
    // Must match the key of a button in toolbarButtons() exactly, as the lookup compares whole
    // strings and case.
    const char *key;
    const char *page;
    int rightPanel; // 0: opens for everybody
};

// A new page needs a row here and a button with the same key; with the button alone, every click
// on it is denied.
const PageKey kPageKeys[] = {
    {"classe", "classes", Session::RightClasses},
    {"etud", "etudiants", Session::RightStudents},
    {"prof", "professeurs", Session::RightTeachers},
    {"caiss", "caisse", Session::RightCashDesk},
    {"comp", "comptabilite", Session::RightAccounting},
    {"dirc", "direction", Session::RightAdministration},
    {"part", "partenaires", Session::RightPartners},
    {"arch", "archives", Session::RightArchives},
    {"con", "contact", 0},
};

// The pointer leads into the static table, so it stays valid and nobody frees it; null means the
// key opens no page.
const PageKey *findPageKey(const QString &key)
{
    for (const PageKey &entry : kPageKeys) {
        if (key == QLatin1String(entry.key))
            return &entry;
    }
    return nullptr;
}

} // namespace

const QList<ToolbarButton> &toolbarButtons()
{
    static const QList<ToolbarButton> buttons = {
        {QStringLiteral("فتح"), QStringLiteral("entrer"), QStringLiteral("اضغط هنا لفتح البرنامج")},
        {QStringLiteral("الإدارة"), QStringLiteral("dirc"), QStringLiteral("بيانات المؤسسة والشركاء والمستخدمين")},
        {QStringLiteral("الشركاء"), QStringLiteral("part"), QStringLiteral("وضعية حسابات الشركاء")},
        {QStringLiteral("الأقسام"), QStringLiteral("classe"), QStringLiteral("الأقسام والمواد والجداول الزمنية")},
        {QStringLiteral("التلاميذ"), QStringLiteral("etud"), QStringLiteral("بيانات ونتائج وغيابات التلاميذ والبحث السريع")},
        {QStringLiteral("الأساتذة "), QStringLiteral("prof"), QStringLiteral("بيانات وسجل حضور الأساتذة")},
        {QStringLiteral("الصندوق"), QStringLiteral("caiss"), QStringLiteral("حسابات التلاميذ والأساتذة والشركاء والمصروفات")},
        {QStringLiteral("المحاسبة"), QStringLiteral("comp"), QStringLiteral("الدفتر اليومي للمحاسبة و المركز المالي للمؤسسة ")},
        {QStringLiteral("بحث"), QStringLiteral("rech"), QStringLiteral("عمليات شراء")},
        {QStringLiteral("الارشيف"), QStringLiteral("arch"), QStringLiteral("ارشيف السنوات الدراسية")},
        {QStringLiteral("برنامج"), QStringLiteral("prog"), QString()},
        {QStringLiteral("البرنامج"), QStringLiteral("con"), QStringLiteral("نبذة عن البرنامج")},
        {QStringLiteral("غلق"), QStringLiteral("ferm"), QStringLiteral("اضغط هنا لغلق صفحات البرنامج")},
        {QStringLiteral("إنهاء"), QStringLiteral("sort"), QStringLiteral("اضغط هنا لغلق البرنامج")},
    };
    return buttons;
}

Decision decide(const QString &key, const Session &session)
{
    // The keys that are not pages are settled first, since they have no row in the table and would
    // otherwise end in a denial.
    if (key == QLatin1String("entrer"))
        return {session.loggedIn() ? Action::Nothing : Action::ShowLogin, {}};
    if (key == QLatin1String("ferm"))
        return {Action::Nothing, {}};
    if (key == QLatin1String("sort"))
        return {Action::AskLogOut, {}};
    const PageKey *entry = findPageKey(key);
    // The buttons "rech" and "prog" have no row either, so they are denied whatever the user's
    // rights.
    if (!entry)
        return {Action::Deny, {}};
    // The zero test comes first, so "contact" opens without any panel being read.
    if (entry->rightPanel != 0 && !rightGranted(session.panel(entry->rightPanel)))
        return {Action::Deny, {}};
    return {Action::OpenPage, QString::fromLatin1(entry->page)};
}

bool needsStartDate(const QString &page)
{
    // Compares page names, not toolbar keys: "direction" is the page, "dirc" its key.
    return page != QLatin1String("direction") && page != QLatin1String("contact") && page != QLatin1String("archives");
}

bool startDateSet(AppContext &context)
{
    try {
        return readSettings(context.year().cont1()).startDateSet();
    } catch (const DatabaseError &) {
        return false;
    }
}

void loadMainWindowState(AppContext &context)
{
    Session &session = context.session();
    // Panels are numbered from 1. Clearing comes before the captions below, which it would
    // otherwise wipe, and removes the rights of an earlier login.
    for (int n = 1; n <= Session::kPanelCount; ++n)
        session.setPanel(n, QString());
    session.setPanel(Session::YearKind, kYearKindInUse);
    session.setPanel(Session::UserCaption, texts::kUser);
    session.setPanel(Session::InstitutionCaption, texts::kInstitution);
    // Set before the year is read, so a failed read still leaves the session logged out.
    session.setLoggedIn(false);
    try {
        session.setPanel(Session::Institution, readSettings(context.year().cont1()).eco);
    } catch (const DatabaseError &) {
        // The window opens all the same; panel 13 stays empty.
    }
}

const QString &startDateMessage()
{
    // Copied on the first call; the returned reference then stays valid until the program ends.
    static const QString text = texts::kSetStartDateFirst;
    return text;
}

const QString &denialText()
{
    static const QString text = texts::kUserDenied;
    return text;
}

const QString &logOutQuestion()
{
    static const QString text = texts::kLogOutQuestion;
    return text;
}

const QString &closeQuestion()
{
    static const QString text = texts::kCloseQuestion;
    return text;
}

} // namespace qalvor::shell::navigation
