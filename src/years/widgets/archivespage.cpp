/*
 * Builds the archives page as an outer strip of five tabs, two of which hold inner strips, and
 * keeps the year lists of its tabs in step. The constructor creates the tabs, adds them in display
 * order, picks the opening ones and then fills the lists. The erase and erased-years tabs receive
 * a callback to fillYearLists, which reads the year list once and hands each tab its share.
 */
#include "years/widgets/archivespage.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"
#include "years/archivelists.h"
#include "years/widgets/archivesparts.h"
#include "years/widgets/backuptab.h"
#include "years/widgets/bringtabs.h"
#include "years/widgets/deletedtabs.h"
#include "years/widgets/erasedyearstab.h"
#include "years/widgets/erasetab.h"
#include "years/widgets/viewtab.h"
#include "years/yearstexts.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace years;

namespace {

QTabWidget *tabStrip(const QString &objectName, QWidget *parent)
{
    // The name identifies the strip to style rules and to lookups by object name.
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(objectName);
    return tabs;
}

// A panel of the outer strip that holds an inner strip.
QWidget *stripPanel(const QString &objectName, QTabWidget *inner, QWidget *parent)
{
    QWidget *holder = panel(objectName, parent);
    markAsPanel(holder);
    // The strip was created under another parent; it moves into the holder so that it is shown,
    // and destroyed, with it.
    inner->setParent(holder);
    auto *layout = new QVBoxLayout(holder);
    layout->addWidget(inner);
    return holder;
}

} // namespace

ArchivesPage::ArchivesPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    // The selectors in archivesStyleRules begin with this name; under another name the page would
    // lose its colours.
    setObjectName(QStringLiteral("archives"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    applySkin(this, context);
    // Must follow applySkin: the page's rules are added to the sheet already set, and on equal
    // specificity the later rule wins.
    setStyleSheet(styleSheet() + archivesStyleRules());

    // Captures the page itself, so it may run only while the page lives, and only after m_view,
    // m_erase and m_bring are set, since fillYearLists uses all three.
    const auto refill = [this] { fillYearLists(); };
    QTabWidget *outer = tabStrip(QStringLiteral("SSTab1"), this);
    QTabWidget *bring = tabStrip(QStringLiteral("SSTab2"), this);
    QTabWidget *deleted = tabStrip(QStringLiteral("SSTab3"), this);
    m_bring = std::make_unique<BringTabs>(context, bring);
    m_view = new ViewTab(context, outer);
    m_erase = new EraseTab(context, refill, outer);
    m_erased = new ErasedYearsTab(context, refill, deleted);
    deleted->addTab(m_erased, texts::kTabErasedYears);
    deleted->addTab(deletedTeachersTab(context, deleted), texts::kTabDeletedTeachers);
    deleted->addTab(deletedStudentsTab(context, deleted), texts::kTabDeletedStudents);

    QWidget *backup = new BackupTab(context, outer);
    outer->addTab(backup, texts::kTabBackup);
    outer->addTab(stripPanel(QStringLiteral("Picture3"), bring, outer), texts::kTabBring);
    outer->addTab(m_erase, texts::kTabErase);
    outer->addTab(m_view, texts::kTabView);
    outer->addTab(stripPanel(QStringLiteral("Picture9"), deleted, outer), texts::kTabRestoreDeleted);
    for (QTabWidget *tabs : {outer, bring, deleted}) {
        placeTabsAsDrawn(tabs);
        focusFirstBoxOnTabChange(tabs);
    }
    outer->setCurrentWidget(backup);
    // Indexes count from 0, so 2 is the third tab; in the deleted strip that is the students' tab.
    bring->setCurrentIndex(2);
    deleted->setCurrentIndex(2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(outer);
    resize(twips(14700), twips(9510));

    fillYearLists();
    // fillYearLists does not touch the erased years' names, so they are loaded separately.
    m_erased->fillNames();
}

// Defined here, where BringTabs is a complete type: the unique_ptr in the header sees only a
// forward declaration and could not delete it there.
ArchivesPage::~ArchivesPage() = default;

void ArchivesPage::fillYearLists()
{
    // All three tabs are filled from the same reading, so they cannot disagree with each other.
    const ArchiveListsReading reading = readArchiveLists(m_context.folder());
    m_view->setYears(reading.lists.liveYears);
    m_erase->setYears(reading.lists.archivedYears);
    m_bring->setYears(reading.lists.archivedYears, reading.lists.yearInUse);
    // Told last, so the tabs already show what the reading gave when the message appears.
    if (!reading.problem.isEmpty())
        m_context.prompter().error(reading.problem);
}

} // namespace qalvor
