/*
 * Builds the direction page from its five tabs and loads their data once, during construction. The
 * tabs are created and laid out first, then filled one step at a time, with read failures gathered
 * in a ReadFailures object that four of the tabs share. A failed step does not stop the later
 * ones, and the gathered failures are released after the last step.
 */
#include "administration/widgets/directionpage.h"

#include "administration/administrationtexts.h"
#include "administration/widgets/annualreporttab.h"
#include "administration/widgets/institutiontab.h"
#include "administration/widgets/pageparts.h"
#include "administration/widgets/partnerstab.h"
#include "administration/widgets/stafftab.h"
#include "administration/widgets/userstab.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace administration;

// m_failures is created in the initializer list because the tabs built in the body take a
// reference to it.
DirectionPage::DirectionPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_failures(std::make_unique<ReadFailures>(context.prompter()))
{
    setObjectName(QStringLiteral("direction"));
    applySkin(this, context);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));

    auto *annualReport = new AnnualReportTab(context, tabs);
    auto *users = new UsersTab(context, *m_failures, tabs);
    auto *partners = new PartnersTab(context, *m_failures, tabs);
    auto *staff = new StaffTab(context, *m_failures, tabs);
    auto *institution = new InstitutionTab(context, *m_failures, tabs);
    tabs->addTab(annualReport, texts::kTabAnnualReport);
    tabs->addTab(users, texts::kTabUsers);
    tabs->addTab(partners, texts::kTabPartners);
    tabs->addTab(staff, texts::kTabStaff);
    tabs->addTab(institution, texts::kTabInstitution);
    // The institution tab is added last but shown first. It is selected before
    // focusFirstBoxOnTabChange is set up.
    tabs->setCurrentWidget(institution);
    placeTabsAsDrawn(tabs);
    focusFirstBoxOnTabChange(tabs);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(tabs);
    resize(twips(14700), twips(9510));

    // The load: a step that cannot read leaves its part empty and the others go on; the office is told
    // once at the end.
    m_failures->hold();
    // Runs one load and turns a DatabaseError into a report. Other exceptions are not caught and
    // leave the constructor.
    const auto step = [this](auto &&fill) {
        try {
            fill();
        } catch (const DatabaseError &error) {
            m_failures->report(error);
        }
    };
    step([partners] { partners->fill(); });
    step([institution] { institution->fill(); });
    step([users] { users->fill(); });
    step([staff] { staff->fillStaffList(); });
    step([staff] { staff->fillOperations(); });
    step([staff] { staff->fillMonths(); });
    step([annualReport] { annualReport->fillClasses(); });
    // Comes after the staff list, operations and months are filled, so the pay form starts with
    // its choices loaded.
    step([staff] { staff->startPay(); });
    m_failures->release();
}

// Defined where ReadFailures is a complete type, which unique_ptr needs to delete it. Members go
// before the QWidget base deletes its children, so a tab's destructor must not use m_failures.
DirectionPage::~DirectionPage() = default;

} // namespace qalvor
