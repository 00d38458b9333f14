/*
 * Lays out a band of eight figures above two panels that take turns: the class summary, shown
 * first, and the detail with three long grids and the partners' shares. The tab computes nothing
 * itself; showSummary() fills the band and the summary grid, and showIncome() fills the detail,
 * whichever panel is visible. The long grids receive only keys, and their models read the rows
 * later, so a read failure comes back as a signal instead of an exception to the caller.
 */
#include "accounting/widgets/incomestatementtab.h"

#include "accounting/accountingtexts.h"
#include "accounting/classrevenue.h"
#include "accounting/detailrowsmodel.h"
#include "accounting/incomestatement.h"
#include "accounting/statementtexts.h"
#include "accounting/widgets/statementgrids.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;
using namespace accounting::statementtexts;

namespace {

// The band's pairs, row by row, each read from the right: caption label, caption, value label.
const struct {
    // The object name of the caption label, not its words, which are in the next field.
    const char *caption;
    // Bound by reference and not copied, so the text it names must live as long as the table.
    const QString &text;
    // The object name of the label that shows the figure. The order of the entries is also the
    // order of m_figures, on which showSummary() relies.
    const char *value;
} kBand[] = {
    {"Label31(3)", kBandIncome, "Label1"},          {"Label31(7)", kBandRevenue, "Label4"},
    {"Label31(8)", kBandPercentageTeachers, "Label5"}, {"Label31(10)", kBandExpenses, "Label51"},
    {"Label31(6)", kBandFees, "Label3"},            {"Label31(4)", kBandTeachers, "Label50"},
    {"Label31(9)", kBandInstitution, "Label6"},     {"Label31(5)", kBandProfit, "Label7"},
};
// Eight pairs at four a row make two rows, each of eight grid columns, since a pair takes two.
constexpr int kPairsPerRow = 4;

QPushButton *switchButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = namedButton(text, name, parent);
    // font() gives the button's font for reading only, so a copy is changed and set back.
    QFont font = button->font();
    font.setPointSize(36);
    font.setBold(true);
    button->setFont(font);
    button->setFixedSize(twips(700), twips(700));
    return button;
}

// A detail grid under its caption.
QWidget *captioned(const char *captionName, const QString &caption, QTableView *grid, QWidget *parent)
{
    // The grid arrives as a child of the detail panel; putting it in this box's layout makes it a
    // child of the box, so grid and caption are placed and deleted together.
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainLabel(caption, box, QLatin1String(captionName)));
    layout->addWidget(grid, 1);
    grid->setParent(box);
    return box;
}

} // namespace

IncomeStatementTab::IncomeStatementTab(AppContext &context, const ExactNumber &percent, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Shape1"));
    band->setFrameShape(QFrame::Box);
    auto *bandLayout = new QGridLayout(band);
    for (int i = 0; i < int(std::size(kBand)); ++i) {
        // Entry 5, for example, falls in row 1 as pair 1: its caption goes to column 2 and its
        // figure to column 3.
        const int row = i / kPairsPerRow;
        const int pair = i % kPairsPerRow;
        bandLayout->addWidget(plainLabel(kBand[i].text, band, QLatin1String(kBand[i].caption)), row, pair * 2);
        QLabel *value = statementFigure(QLatin1String(kBand[i].value), band);
        value->setMinimumWidth(twips(1300));
        bandLayout->addWidget(value, row, pair * 2 + 1);
        m_figures << value;
    }

    auto *summary = panel(QStringLiteral("Picture14"), this);
    auto *holder = panel(QStringLiteral("Picture16"), summary);
    plainLabel(percent.toText(), holder, QStringLiteral("Label2"));
    holder->hide();
    // Headers and widths match by position, so the month column gets 0 and the class column 1200.
    // A new column needs an entry in both lists, and in the lines showSummary() puts in.
    m_summary = statementGrid(QStringLiteral("grd14"),
                              {texts::kColMonth, texts::kColClass, texts::kColStudents, texts::kColTeachers,
                               texts::kColRemainder, texts::kColPercent, texts::kColInstitution,
                               texts::kColPercentageTeachers},
                              {0, 1200, 1900, 1900, 1900, 1200, 1900, 1900}, summary);
    auto *toDetail = switchButton(kShowDetail, QStringLiteral("Command11"), summary);
    auto *summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addWidget(toDetail, 0, Qt::AlignLeading);
    summaryLayout->addWidget(m_summary, 1);

    auto *detail = panel(QStringLiteral("Picture15"), this);
    const QStringList detailHeaders{kLedgerAmount, kJournalText, kJournalDate};
    // The three models share their headers and differ only in the function that reads their rows.
    // They belong to the tab and not to the grids that show them.
    m_receipts = new DetailRowsModel(context.year(), receiptRows, detailHeaders, this);
    m_dues = new DetailRowsModel(context.year(), dueRows, detailHeaders, this);
    m_expenses = new DetailRowsModel(context.year(), expenseRows, detailHeaders, this);
    m_partners = statementGrid(QStringLiteral("grd9"), {kPartner, kPartnerPercent, kShare}, {3200, 1400, 1900}, detail);
    auto *toSummary = switchButton(kShowSummary, QStringLiteral("Command12"), detail);
    auto *divider = new QFrame(detail);
    divider->setFrameShape(QFrame::HLine);
    QTableView *receipts = detailGrid(QStringLiteral("grd6"), m_receipts, detail);
    QTableView *expenses = detailGrid(QStringLiteral("grd8"), m_expenses, detail);
    QTableView *dues = detailGrid(QStringLiteral("grd7"), m_dues, detail);
    auto *detailLayout = new QGridLayout(detail);
    detailLayout->addWidget(toSummary, 0, 1, Qt::AlignTrailing);
    detailLayout->addWidget(captioned("Label31(1)", kStudentsReceipts, receipts, detail), 1, 0);
    detailLayout->addWidget(captioned("Label31(11)", kPartnersShares, m_partners, detail), 1, 1);
    detailLayout->addWidget(divider, 2, 0, 1, 2);
    detailLayout->addWidget(captioned("Label31(12)", kInstitutionExpenses, expenses, detail), 3, 0);
    detailLayout->addWidget(captioned("Label31(2)", kTeachersDues, dues, detail), 3, 1);
    // The tab opens on the summary. The detail is filled by showIncome() all the same, so
    // switching needs no new reading of the statement.
    detail->hide();
    // Each panel's button stands above its grids.
    setTabOrderChain({toDetail, m_summary, toSummary, receipts, m_partners, expenses, dues});

    // One panel is hidden before the other is shown, so the two are not visible together.
    connect(toDetail, &QPushButton::clicked, this, [summary, detail] {
        summary->hide();
        detail->show();
    });
    connect(toSummary, &QPushButton::clicked, this, [summary, detail] {
        detail->hide();
        summary->show();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(band);
    // Both panels have the same stretch, but a hidden widget takes no room in a layout, so the
    // visible one gets all the height under the band.
    layout->addWidget(summary, 1);
    layout->addWidget(detail, 1);
}

QTableView *IncomeStatementTab::detailGrid(const QString &name, DetailRowsModel *rows, QWidget *parent)
{
    // The widths follow the shared headers: amount, text, date.
    QTableView *grid = statementView(name, rows, {2000, 3200, 1300}, parent);
    // Rows are read when the grid asks for them, outside any try block of the page, so the failure
    // is caught as a signal and wrapped in a DatabaseError again for the usual report.
    connect(rows, &DetailRowsModel::readFailed, this, [this](const QString &detail) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, DatabaseError(detail));
    });
    return grid;
}

void IncomeStatementTab::showIncome(const IncomeStatement &income)
{
    // Only the keys change hands here, whereas the partners' lines are complete and go straight
    // into their grid.
    m_receipts->setKeys(income.receipts);
    m_dues->setKeys(income.dues);
    m_expenses->setKeys(income.expenses);
    fillGrid(m_partners, income.partners);
}

void IncomeStatementTab::showSummary(const StatementSummary &summary)
{
    fillGrid(m_summary, gridLines(summary.table));
    // Must keep the order of kBand: the second value, the students' income, goes to the label
    // captioned as revenue, and the last, the profit, to Label7. The loop runs over the labels, so
    // an entry added to kBand needs a value here too, or the read would pass the end of the array.
    const ExactNumber values[] = {summary.income,          summary.students, summary.percentageShare, summary.expenses,
                                  summary.fees,            summary.teachersPay, summary.institution,  summary.profit};
    for (int i = 0; i < m_figures.size(); ++i)
        m_figures.at(i)->setText(values[i].toText());
}

} // namespace qalvor
