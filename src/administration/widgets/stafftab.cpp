#include "administration/widgets/stafftab.h"

#include "administration/administrationtexts.h"
#include "administration/staffstorage.h"
#include "administration/widgets/pageparts.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

namespace qalvor::administration {
namespace {

// The school months by number, October first.
const QStringList kSchoolMonths = {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                   QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
                                   QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("6"),
                                   QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9")};

void fillQuietly(QComboBox *list, const QStringList &items)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

} // namespace

StaffTab::StaffTab(AppContext &context, ReadFailures &failures, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_failures(failures)
    , m_grid(new QTableWidget(this))
    , m_operation(new QComboBox(this))
    , m_month(new QComboBox(this))
    , m_monthCaption(plainLabel(texts::kMonth, this, QStringLiteral("Label31(10)")))
    , m_code(new QComboBox(this))
    , m_date(datePicker(QStringLiteral("DT11"), context.today(), this))
{
    setObjectName(QStringLiteral("Picture8"));
    m_grid->setObjectName(QStringLiteral("grd6"));
    m_operation->setObjectName(QStringLiteral("Combo3"));
    m_month->setObjectName(QStringLiteral("Combo4"));
    m_code->setObjectName(QStringLiteral("Combo8"));

    auto *pay = new QFormLayout;
    pay->addRow(plainLabel(texts::kOperationKind, this), m_operation);
    pay->addRow(m_monthCaption, m_month);
    pay->addRow(plainLabel(texts::kCode, this), m_code);
    pay->addRow(plainLabel(texts::kDate, this), m_date);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(pay);

    connect(m_operation, &QComboBox::currentIndexChanged, this, &StaffTab::chooseOperation);
}

void StaffTab::fillStaffList()
{
    grid::prepare(m_grid, {texts::kStaffNumber, texts::kStaffName, texts::kStaffPhone, texts::kStaffJob, QString(), QString()},
                  {twips(1100), twips(1300), twips(1000), twips(1000), twips(500), twips(700)});
    const QList<StaffRecord> staff = listStaff(m_context.year().cont1());
    m_grid->setRowCount(int(staff.size()));
    for (int row = 0; row < staff.size(); ++row) {
        const StaffRecord &member = staff.at(row);
        grid::setText(m_grid, row, 0, QString::number(member.mtr));
        grid::setText(m_grid, row, 1, member.nom);
        grid::setText(m_grid, row, 2, member.tel);
        grid::setText(m_grid, row, 3, member.foc);
        grid::setText(m_grid, row, 4, texts::kDelete);
        grid::setText(m_grid, row, 5, texts::kShow);
    }
}

void StaffTab::fillOperations()
{
    fillQuietly(m_operation, {texts::kPayAmount, texts::kSettleSalary});
}

void StaffTab::fillMonths()
{
    fillQuietly(m_month, kSchoolMonths);
}

void StaffTab::startPay()
{
    m_code->clear();
    m_date->setDate(m_context.today());
    m_month->hide();
    m_monthCaption->hide();
    // Choosing the payment runs the operation choice, which fills the code list.
    m_operation->setCurrentIndex(m_operation->findText(texts::kPayAmount));
}

void StaffTab::chooseOperation()
{
    m_month->hide();
    m_monthCaption->hide();
    const bool settlement = m_operation->currentText() == texts::kSettleSalary;
    try {
        fillQuietly(m_code, staffPayCodes(m_context.year().cont1(), settlement));
    } catch (const DatabaseError &error) {
        m_failures.report(error);
    }
    if (settlement) {
        fillMonths();
        m_month->show();
        m_monthCaption->show();
    }
}

} // namespace qalvor::administration
