/*
 * Draws the balance sheet as two halves from tables of lines, then fills it in by label name. The
 * constructor registers the caption and figure of each line in m_labels, and showSheet and figure
 * look them up there. A name used in those lookups must therefore match one in the tables exactly.
 */
#include "accounting/widgets/balancesheettab.h"

#include "accounting/balancesheet.h"
#include "accounting/statementtexts.h"
#include "accounting/widgets/statementgrids.h"
#include "ledger/ledgertexts.h"
#include "platform/widgets/controls.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;
using namespace accounting::statementtexts;
using ledger::texts::kAccountBank;
using ledger::texts::kAccountCapital;
using ledger::texts::kAccountCash;
using ledger::texts::kAccountPartners;
using ledger::texts::kAccountProfits;
using ledger::texts::kAccountStaff;
using ledger::texts::kAccountTeachers;

namespace {

// Decides where a line's figure goes: Item in the middle column, Total in the last one, Wide
// across both. A Heading has no figure.
enum class Place { Heading, Item, Total, Wide };

// `caption` and `figure` are object names and also the keys of m_labels; `text` refers to a shared
// constant and is the caption's wording until showSheet changes it.
struct Line {
    const char *caption; // the caption label
    const QString &text;
    const char *figure;  // the figure label; none on a heading
    Place place;
};

// Listed in display order. Partners and teachers have a line here and one among the liabilities,
// and showSheet leaves the name on one of the two. Both tables have eleven lines, which keeps the
// halves level and their grand totals in the same row.
const Line kAssetLines[] = {
    {"Label31(14)", kCurrentAssets, nullptr, Place::Heading},
    {"Label31(15)", kAccountBank, "Label8", Place::Item},
    {"Label31(16)", kAccountCash, "Label9", Place::Item},
    {"Label31(17)", kAccountPartners, "Label10", Place::Item},
    {"Label31(74)", kAccountTeachers, "Label42", Place::Item},
    {"Label31(20)", kAccountStaff, "Label59", Place::Item},
    {"Label31(18)", kTotalCurrentAssets, "Label11", Place::Total},
    {"Label31(19)", kFixedAssets, nullptr, Place::Heading},
    {"Label31(21)", kHidden, "Label31(23)", Place::Item},
    {"Label31(24)", kTotalFixedAssets, "Label31(25)", Place::Total},
    {"Label31(38)", kTotalAssets, "Label19", Place::Wide},
};

// The lines that start as kHidden are already in place, so showing a name later changes a text and
// not the layout.
const Line kLiabilityLines[] = {
    {"Label31(27)", kLiabilities, nullptr, Place::Heading},
    {"Label31(28)", kAccountTeachers, "Label12", Place::Item},
    {"Label31(30)", kAccountStaff, "Label44", Place::Item},
    {"Label31(29)", kHidden, "Label13", Place::Item},
    {"Label31(75)", kHidden, "Label43", Place::Item},
    {"Label31(31)", kTotalLiabilities, "Label14", Place::Total},
    {"Label31(32)", kEquity, nullptr, Place::Heading},
    {"Label31(33)", kAccountCapital, "Label15", Place::Item},
    {"Label31(34)", kAccountProfits, "Label16", Place::Item},
    {"Label31(37)", kTotalEquity, "Label17", Place::Total},
    {"Label31(35)", kTotalLiabilitiesAndEquity, "Label18", Place::Wide},
};

// A half of the sheet: its heading, then a row per line, from the right: caption, item, total.
template <std::size_t N>
QFrame *half(const char *headingName, const QString &heading, const Line (&lines)[N], QHash<QString, QLabel *> &labels,
             QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    auto *grid = new QGridLayout(frame);
    // Row 0 spans the three columns. This heading is not entered in `labels`, so set and figure
    // cannot reach it.
    grid->addWidget(plainLabel(heading, frame, QLatin1String(headingName)), 0, 0, 1, 3, Qt::AlignCenter);
    int row = 1;
    for (const Line &line : lines) {
        QLabel *caption = plainLabel(line.text, frame, QLatin1String(line.caption));
        labels.insert(QLatin1String(line.caption), caption);
        grid->addWidget(caption, row, 0);
        if (line.figure) {
            QLabel *figure = statementFigure(QLatin1String(line.figure), frame);
            labels.insert(QLatin1String(line.figure), figure);
            switch (line.place) {
            case Place::Item:
                grid->addWidget(figure, row, 1);
                break;
            case Place::Total:
                grid->addWidget(figure, row, 2);
                break;
            // Handles Wide, and would also take a Heading that was given a figure.
            default:
                figure->setAlignment(Qt::AlignCenter);
                grid->addWidget(figure, row, 1, 1, 2);
                break;
            }
        }
        ++row;
    }
    // The empty row after the last line, row 12 for eleven lines, takes the spare height, so the
    // lines stay together at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return frame;
}

} // namespace

BalanceSheetTab::BalanceSheetTab(QWidget *parent)
    : QWidget(parent)
    , m_newYear(namedButton(kNewYear, QStringLiteral("Command8"), this))
{
    auto *sheet = panel(QStringLiteral("Picture4"), this);
    auto *halves = new QHBoxLayout(sheet);
    // Both halves fill the same map, so a name may occur once across the two tables: a second
    // insert would replace the first label.
    halves->addWidget(half("Label31(13)", kAssets, kAssetLines, m_labels, sheet));
    halves->addWidget(half("Label31(26)", kLiabilitiesAndEquity, kLiabilityLines, m_labels, sheet));
    // Disabled until the statements have been shown for the year in use.
    m_newYear->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sheet, 1);
    // The new year's panel opens beside its button, so that the sheet keeps its height.
    m_footer = new QHBoxLayout;
    m_footer->addWidget(m_newYear, 0, Qt::AlignTop);
    m_footer->addStretch(1);
    layout->addLayout(m_footer);
}

// `label` must be a name from the tables. For any other, value() gives a null pointer, which is
// dereferenced here; set has the same condition.
QString BalanceSheetTab::figure(const QString &label) const
{
    return m_labels.value(label)->text();
}

void BalanceSheetTab::addNewYearPanel(QWidget *panel)
{
    // Position 1 lies between the button and the stretch, which keeps the panel next to the
    // button. The layout makes the panel a child of this tab.
    m_footer->insertWidget(1, panel, 0, Qt::AlignTop);
}

void BalanceSheetTab::set(const QString &label, const QString &text)
{
    m_labels.value(label)->setText(text);
}

// Each figure is set whether or not its line applies; the captions tell which side counts. With
// partnersOnAssets true, Label31(17) names the partners and Label31(29) shows kHidden; with it
// false they swap. The teachers' flag has the opposite sense: teachersOnLiabilities true puts the
// name on Label31(28), among the liabilities. The staff figure goes to the assets and the
// liabilities side shows 0. Current assets and total assets both take s.assets.
void BalanceSheetTab::showSheet(const BalanceSheet &s)
{
    set(QStringLiteral("Label8"), s.bank.toText());
    set(QStringLiteral("Label9"), s.cash.toText());
    set(QStringLiteral("Label10"), s.partnersOwing.toText());
    set(QStringLiteral("Label13"), s.partnersOwed.toText());
    set(QStringLiteral("Label31(17)"), s.partnersOnAssets ? kAccountPartners : kHidden);
    set(QStringLiteral("Label31(29)"), s.partnersOnAssets ? kHidden : kAccountPartners);
    set(QStringLiteral("Label12"), s.teachersOwed.toText());
    set(QStringLiteral("Label42"), s.teachersOwing.toText());
    set(QStringLiteral("Label31(28)"), s.teachersOnLiabilities ? kAccountTeachers : kHidden);
    set(QStringLiteral("Label31(74)"), s.teachersOnLiabilities ? kHidden : kAccountTeachers);
    set(QStringLiteral("Label44"), QStringLiteral("0"));
    set(QStringLiteral("Label59"), s.staff.toText());
    set(QStringLiteral("Label15"), s.capital.toText());
    set(QStringLiteral("Label16"), s.profit.toText());
    set(QStringLiteral("Label11"), s.assets.toText());
    set(QStringLiteral("Label19"), s.assets.toText());
    set(QStringLiteral("Label43"), s.balancing.toText());
    set(QStringLiteral("Label31(75)"), s.balanced() ? kHidden : kBalancingLine);
    set(QStringLiteral("Label14"), s.liabilities.toText());
    set(QStringLiteral("Label17"), s.equity.toText());
    set(QStringLiteral("Label18"), s.liabilitiesAndEquity.toText());
}

} // namespace qalvor
