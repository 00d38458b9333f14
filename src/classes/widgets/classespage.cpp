#include "classes/widgets/classespage.h"

#include "classes/classestexts.h"
#include "classes/classlists.h"
#include "classes/classstorage.h"
#include "classes/widgets/classregisterpanel.h"
#include "classes/widgets/subjectspanel.h"
#include "classes/widgets/timetabletab.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "core/yearsettings.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {
namespace {

QLabel *headingLabel(const QString &name, qreal pointSize, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A tab page holding a panel of its own, or the heading panel beside a working panel: the working
// panel stands at the right, the heading takes the rest of the width.
QWidget *tabPage(QWidget *working, QWidget *heading, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(working, heading ? 0 : 1);
    if (heading)
        layout->addWidget(heading, 1);
    return page;
}

QWidget *emptyPanel(const QString &name, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

} // namespace

ClassesPage::ClassesPage(AppContext &context, const classes::StudentUpkeep &upkeep, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_tabs(new QTabWidget(this))
    , m_register(new ClassRegisterPanel(context, upkeep, this))
    , m_subjects(new SubjectsPanel(context, upkeep, this))
    , m_timetable(new TimetableTab(context, this))
{
    setObjectName(QStringLiteral("classes"));

    // The working panels keep one narrow width; the headings take the rest of the page.
    m_register->setFixedWidth(313);
    m_subjects->setFixedWidth(313);

    QWidget *headings[2];
    const char *names[2][3] = {{"Picture8", "Label15", "Label12"}, {"Picture7", "Label11", "Label14"}};
    for (int i = 0; i < 2; ++i) {
        headings[i] = emptyPanel(QLatin1String(names[i][0]), this);
        auto *institution = headingLabel(QLatin1String(names[i][1]), 27.75, headings[i]);
        auto *year = headingLabel(QLatin1String(names[i][2]), 72, headings[i]);
        auto *layout = new QVBoxLayout(headings[i]);
        layout->addWidget(institution, 6735);
        layout->addWidget(year, 1575);
        m_institutionLabels << institution;
        m_yearLabels << year;
    }

    QTabWidget *tabs = m_tabs;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    QFont tabFont = tabs->tabBar()->font();
    tabFont.setPointSize(12);
    tabs->tabBar()->setFont(tabFont);
    tabs->addTab(tabPage(m_timetable, nullptr, tabs), classes::texts::kTimetableTab);
    tabs->addTab(tabPage(m_subjects, headings[0], tabs), classes::texts::kSubjectsTab);
    tabs->addTab(tabPage(m_register, headings[1], tabs), classes::texts::kClassesTab);
    tabs->setCurrentIndex(2);
    placeTabsAsDrawn(tabs);
    focusFirstBoxOnTabChange(tabs);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // After the fonts: a style sheet fixes the fonts its widgets have when it is applied.
    applySkin(this, context);

    connect(m_register, &ClassRegisterPanel::classNameGiven, this, &ClassesPage::classNameGiven);
    connect(m_register, &ClassRegisterPanel::classesChanged, this, [this] {
        refillClassLists();
        refreshHeadings();
    });
    refillClassLists();
    refreshHeadings();
}

void ClassesPage::refillClassLists()
{
    // One reading of the class table, in its own order, serves every list of classes on the page.
    QList<classes::ClassRow> rows;
    try {
        rows = classes::storedClasses(m_context.year());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kReadFailed, error);
        return;
    }
    m_register->showClasses(rows);
    QStringList names;
    for (const classes::ClassRow &row : std::as_const(rows))
        names << row.name;
    emit classNamesRead(names);
    m_timetable->rebuild(names);
}

void ClassesPage::addImportTab(QWidget *tab, const QString &title)
{
    m_tabs->insertTab(0, tabPage(tab, nullptr, m_tabs), title);
    refillClassLists();
}

void ClassesPage::refreshHeadings()
{
    try {
        m_subjects->setClassNames(classes::classChoices(m_context.year()));
        // A missing settings row leaves the headings as they were.
        const SettingsRow settings = yearSettings(m_context.year());
        for (QLabel *label : std::as_const(m_institutionLabels))
            label->setText(settings.eco);
        for (QLabel *label : std::as_const(m_yearLabels))
            label->setText(settings.ann);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kReadFailed, error);
    }
}

} // namespace qalvor
