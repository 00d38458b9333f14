/*
 * Builds the cash desk page, joins its tabs to one shared print wait and loads them. The
 * constructor adds the tabs through host, which gathers their print buttons, wait takers and load
 * functions; only then can the wait be built and handed out, and load comes last. The accounting
 * right is applied twice: load disables the other tabs, and keepToAllowedTabs turns back a change
 * of tab.
 */
#include "cashdesk/widgets/caissepage.h"

#include "bank/widgets/banktab.h"
#include "cashdesk/cashtexts.h"
#include "cashdesk/widgets/cashparts.h"
#include "cashdesk/widgets/codestab.h"
#include "cashdesk/widgets/movementtab.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/exactnumber.h"
#include "core/prompter.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "core/yearsettings.h"
#include "expenses/widgets/expensestab.h"
#include "fees/widgets/feestab.h"
#include "partnercash/widgets/partnercashtab.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/printwait.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"
#include "teacherpay/widgets/teacherpaytab.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace cashdesk;

namespace {

// The students' tab's place in the order of the constructor's calls, counted from 0 for the codes
// tab. Adding or moving a tab before it means changing this number.
constexpr int kStudentsTab = 6;

} // namespace

template <typename Tab>
void CaissePage::host(Tab *tab, const QString &title)
{
    // The tab widget takes the tab over, and the functions stored below keep its bare pointer, so
    // a hosted tab must live as long as they may be called.
    m_tabs->addTab(tab, title);
    m_printButtons << tab->printButtons();
    m_printWaitTakers << [tab](PrintWait *wait) { tab->setPrintWait(wait); };
    m_loads << [tab] { tab->load(); };
}

CaissePage::CaissePage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_tabs(new QTabWidget(this))
    , m_hidden(panel(QStringLiteral("Picture2"), this))
{
    setObjectName(QStringLiteral("caisse"));
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The panel of controls that only the page's code uses: never shown.
    m_hidden->hide();

    m_codes = new CodesTab(context, m_hidden, m_tabs);
    m_movement = new MovementTab(context, m_tabs);
    m_fees = new fees::FeesTab(context, this);

    // The hosted tabs in their drawn order; each brings its print buttons and its part of the load.
    m_tabs->addTab(m_codes, texts::kTabCodes);
    host(m_movement, texts::kTabMovement);
    host(new bank::BankTab(context, m_tabs), texts::kTabBank);
    host(new expenses::ExpensesTab(context, m_tabs), texts::kTabExpenses);
    host(new partnercash::PartnerCashTab(context, m_tabs), texts::kTabPartners);
    host(new teacherpay::TeacherPayTab(context, m_tabs), texts::kTabTeachers);
    host(m_fees, texts::kTabStudents);
    // Done before currentChanged is connected, so opening the page does not run the guard.
    m_tabs->setCurrentIndex(kStudentsTab);
    placeTabsAsDrawn(m_tabs);
    focusFirstBoxOnTabChange(m_tabs);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    applySkin(this, context);

    // One print wait for all the page's prints: while it runs, no print button can be pressed.
    auto *printBar = new QProgressBar(m_hidden);
    printBar->setObjectName(QStringLiteral("ProgressBar9"));
    // Comes after the host calls, when m_printButtons holds the buttons of all six hosted tabs;
    // the codes tab is added directly and gives none.
    auto *printWait = new PrintWait(printBar, context, m_printButtons);
    for (const auto &give : std::as_const(m_printWaitTakers))
        give(printWait);
    m_printWaitTakers.clear();

    connect(m_tabs, &QTabWidget::currentChanged, this, &CaissePage::keepToAllowedTabs);
    load();
}

void CaissePage::load()
{
    bool failed = false;
    // Runs one read and notes a DatabaseError, so that the next read still takes place; other
    // exceptions pass through. However many steps fail, the user gets one message at the end.
    const auto step = [&failed](auto &&run) {
        try {
            run();
        } catch (const DatabaseError &error) {
            qWarning("cash desk: %s", error.what());
            failed = true;
        }
    };
    m_codes->fillCategories();
    m_codes->fillBankOperations();
    for (const auto &load : std::as_const(m_loads))
        load();
    step([this] { m_codes->listCodes(); });
    step([this] {
        const SettingsRow settings = yearSettings(m_context.year());
        // Text6, and DT3 and DT4 below, are looked up by object name under the page and used
        // without a null test, so widgets with these names must exist before load runs.
        findChild<QLineEdit *>(QStringLiteral("Text6"))->setText(QString::number(settings.rec));
        m_context.session().setPanel(Session::CashBalance, numberText(settings.cca));
    });
    if (!hasAccountingRight(m_context)) {
        for (int tab = 0; tab < m_tabs->count(); ++tab)
            m_tabs->setTabEnabled(tab, tab == kStudentsTab);
        findChild<QWidget *>(QStringLiteral("DT3"))->setEnabled(false);
        findChild<QWidget *>(QStringLiteral("DT4"))->setEnabled(false);
    }
    if (failed)
        m_context.prompter().error(sharedtexts::kReadFailed);
}

void CaissePage::keepToAllowedTabs()
{
    // Setting the index emits currentChanged again; the second call finds the students' tab
    // current and stops there.
    if (!hasAccountingRight(m_context) && m_tabs->currentIndex() != kStudentsTab)
        m_tabs->setCurrentIndex(kStudentsTab);
}

} // namespace qalvor
