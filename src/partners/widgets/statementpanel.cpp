/*
 * Builds a partner's statement panel as one widget tree and rewrites its contents on request. The
 * builder returns a StatementPanel, a plain set of pointers that the show and clear functions
 * take, so it has to run before them. Building connects no signals here; the caller reaches the
 * check box, the password boxes and the button through the pointers. The period's figures are
 * written apart from the partner's statement, so clearing one partner leaves those figures
 * standing. The grids pass through the same preparation when built, filled and cleared, which
 * keeps their headings and widths alike.
 */
#include "partners/widgets/statementpanel.h"

#include "core/displaytext.h"
#include "partners/partnerstatement.h"
#include "partners/partnerstexts.h"
#include "partners/profitaccount.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::partners {
namespace {

// Headings and widths pair up by position. The two outer columns have no heading and width 0; the
// first still receives each movement's aut, while the last is left unfilled.
const QStringList kLedgerHeaders = {QString(), texts::kDate, texts::kAmount, QString()};
const QList<int> kLedgerWidths = {0, twips(1800), twips(2000), 0};
const QStringList kShareHeaders = {texts::kPartner, texts::kSharePercent, texts::kShare};
const QList<int> kShareWidths = {twips(3200), twips(1400), twips(1900)};

// The balance colours: the institution owes the partner, the partner owes it, or neither.
const QColor kCreditorColour(0, 255, 0);
const QColor kDebtorColour(255, 0, 0);
const QColor kEvenColour(255, 255, 255);

// The parent given here owns the grid, so the pointers kept in StatementPanel need no deleting.
QTableWidget *namedGrid(const QString &name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    return grid;
}

void prepareLedger(QTableWidget *grid)
{
    grid::prepare(grid, kLedgerHeaders, kLedgerWidths);
}

// Replaces the ledger's contents. The rows must exist before cells are written, so the count is
// set from the list first; an empty list leaves 0 rows and the loop does not run.
void fillLedger(QTableWidget *grid, const QList<Movement> &movements)
{
    prepareLedger(grid);
    grid->setRowCount(int(movements.size()));
    for (int row = 0; row < movements.size(); ++row) {
        const Movement &m = movements.at(row);
        grid::setText(grid, row, 0, QString::number(m.aut));
        grid::setText(grid, row, 1, shownDay(m.dat));
        grid::setText(grid, row, 2, m.mon);
    }
}

// A caption with its figure beside it, the figure starting at "0".
QLabel *addFigure(QGridLayout *layout, int row, int column, const QString &caption, const QString &name,
                  QWidget *parent)
{
    auto *figure = plainLabel(QStringLiteral("0"), parent, name);
    // A figure alone reads left to right, so that a negative one keeps its sign in front.
    figure->setLayoutDirection(Qt::LeftToRight);
    // Beside its caption.
    figure->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    figure->setMinimumWidth(twips(1200));
    layout->addWidget(plainLabel(caption, parent), row, column);
    layout->addWidget(figure, row, column + 1);
    return figure;
}

// The returned column has no parent yet: the caller must add it to a layout, which then takes
// ownership. The stretch of 1 gives spare height to the grid and keeps the caption at its own
// height.
QVBoxLayout *captioned(const QString &caption, QWidget *grid, QWidget *parent)
{
    auto *column = new QVBoxLayout;
    column->addWidget(plainLabel(caption, parent));
    column->addWidget(grid, 1);
    return column;
}

// Sets the colour in both the palette and the style sheet, since a style sheet colour takes
// precedence over the palette when the label is drawn. The name is in #rrggbb form, so (0, 255, 0)
// becomes "color: #00ff00;".
void setBalanceColour(QLabel *balance, const QColor &colour)
{
    QPalette palette = balance->palette();
    palette.setColor(QPalette::WindowText, colour);
    balance->setPalette(palette);
    balance->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

} // namespace

// Creates the widgets under one panel widget, which owns them through Qt's parent chain. Copies of
// the returned struct point to the same widgets and are valid only while that panel lives.
StatementPanel buildStatementPanel(QWidget *parent)
{
    StatementPanel p;
    p.panel = panel(QStringLiteral("Picture2"), parent);
    QWidget *w = p.panel;

    auto *figures = new QGridLayout;
    // The order here must match Figures::inOrder, because showFigures pairs values with labels by
    // index alone.
    const QList<QPair<QString, QString>> figureNames = {
        {texts::kFigureIncome, QStringLiteral("Label1")},   {texts::kFigureTeachers, QStringLiteral("Label4")},
        {texts::kFigurePercentageTeachers, QStringLiteral("Label20")}, {texts::kFigureRemainder, QStringLiteral("Label26")},
        {texts::kFigureFees, QStringLiteral("Label6")},     {texts::kFigureInstitution, QStringLiteral("Label7")},
        {texts::kFigureExpenses, QStringLiteral("Label28")}, {texts::kFigureProfit, QStringLiteral("Label8")}};
    // Four figures to a row, each taking two grid columns, caption then figure. For i = 5, the
    // institution's, the caption goes to row 1, column 2 and the figure to column 3.
    for (int i = 0; i < figureNames.size(); ++i)
        p.figures << addFigure(figures, i / 4, (i % 4) * 2, figureNames.at(i).first, figureNames.at(i).second, w);

    p.share = namedGrid(QStringLiteral("grd9"), w);
    grid::prepare(p.share, kShareHeaders, kShareWidths);
    // The heading and the partner's one row.
    grid::holdRows(p.share, 1);
    p.wording = plainLabel(QString(), w, QStringLiteral("Label21"));
    p.balance = plainLabel(QStringLiteral("0"), w, QStringLiteral("Label22"));
    // The balance is drawn at twice the label's own point size, so 9 points would become 18.
    QFont large = p.balance->font();
    large.setPointSize(large.pointSize() * 2);
    large.setBold(true);
    p.balance->setFont(large);
    setBalanceColour(p.balance, kEvenColour);
    auto *balanceBox = new QHBoxLayout;
    balanceBox->addWidget(p.wording);
    balanceBox->addWidget(p.balance);
    auto *shareLine = new QHBoxLayout;
    // Right to left: the share row at the right, the balance at the left.
    shareLine->addWidget(p.share, 1);
    shareLine->addLayout(balanceBox);

    p.receipts = namedGrid(QStringLiteral("grd17"), w);
    p.payments = namedGrid(QStringLiteral("grd18"), w);
    prepareLedger(p.receipts);
    prepareLedger(p.payments);
    auto *totals = new QGridLayout;
    p.paymentsTotal = addFigure(totals, 0, 0, texts::kPaymentsTotal, QStringLiteral("Label14"), w);
    p.receiptsTotal = addFigure(totals, 1, 0, texts::kReceiptsTotal, QStringLiteral("Label15"), w);
    p.profitShare = addFigure(totals, 2, 0, texts::kProfitShare, QStringLiteral("Label16"), w);
    p.lossShare = addFigure(totals, 3, 0, texts::kLossShare, QStringLiteral("Label17"), w);
    p.credit = addFigure(totals, 4, 0, texts::kCreditSide, QStringLiteral("Label18"), w);
    p.debit = addFigure(totals, 5, 0, texts::kDebitSide, QStringLiteral("Label19"), w);
    // Row 6 holds nothing and takes the spare height, so the six totals in rows 0 to 5 stay
    // together at the top.
    totals->setRowStretch(6, 1);
    auto *ledgers = new QHBoxLayout;
    ledgers->addLayout(captioned(texts::kPaymentsCaption, p.payments, w), 1);
    ledgers->addLayout(captioned(texts::kReceiptsCaption, p.receipts, w), 1);
    ledgers->addLayout(totals);

    p.protect = new QCheckBox(texts::kProtect, w);
    p.protect->setObjectName(QStringLiteral("Check1"));
    p.password = textBox(QStringLiteral("Text5"), w);
    p.repeat = textBox(QStringLiteral("Text6"), w);
    for (QLineEdit *box : {p.password, p.repeat})
        box->setEchoMode(QLineEdit::Password);
    p.save = namedButton(texts::kSave, QStringLiteral("Command4"), w);
    auto *protection = new QHBoxLayout;
    protection->addWidget(p.protect);
    protection->addWidget(plainLabel(texts::kPassword, w));
    protection->addWidget(p.password);
    protection->addWidget(plainLabel(texts::kRepeat, w));
    protection->addWidget(p.repeat);
    protection->addWidget(p.save);
    protection->addStretch(1);
    makeDefaultButton(p.save, {p.password, p.repeat});

    // Constructed on the panel widget, this layout becomes its layout and takes over the nested
    // ones. Only the ledgers' line has a stretch, so extra height goes to the movements.
    auto *layout = new QVBoxLayout(w);
    layout->addLayout(figures);
    layout->addLayout(shareLine);
    layout->addLayout(ledgers, 1);
    layout->addLayout(protection);
    return p;
}

// Writes the period's figures by index. There must be a label for each value: a ninth value would
// index past the eight labels the builder makes.
void showFigures(const StatementPanel &panel, const Figures &figures)
{
    const QList<ExactNumber> values = figures.inOrder();
    for (qsizetype i = 0; i < values.size(); ++i)
        panel.figures.at(i)->setText(values.at(i).toText());
}

// Rewrites every field that depends on the partner, so nothing of the one shown before remains and
// no clearStatement is needed first. The period's figures and the password setting are left alone.
void showStatement(const StatementPanel &panel, const Statement &statement)
{
    grid::prepare(panel.share, kShareHeaders, kShareWidths);
    // Set after the grid is prepared, since clearStatement relies on that preparation alone to
    // leave the grid empty; the cells below need this row.
    panel.share->setRowCount(1);
    grid::setText(panel.share, 0, 0, statement.name);
    grid::setText(panel.share, 0, 1, statement.percent);
    grid::setText(panel.share, 0, 2, statement.share.toText());
    fillLedger(panel.receipts, statement.receipts);
    fillLedger(panel.payments, statement.payments);
    panel.paymentsTotal->setText(statement.paymentsTotal.toText());
    panel.receiptsTotal->setText(statement.receiptsTotal.toText());
    panel.profitShare->setText(statement.profitShare.toText());
    panel.lossShare->setText(statement.lossShare.toText());
    panel.credit->setText(statement.credit().toText());
    panel.debit->setText(statement.debit().toText());
    // Each case sets wording, amount and colour together, so the three cannot disagree after a
    // change of standing.
    switch (statement.standing()) {
    case Standing::Creditor:
        panel.wording->setText(texts::kCreditor);
        panel.balance->setText(statement.balance().toText());
        setBalanceColour(panel.balance, kCreditorColour);
        break;
    case Standing::Debtor:
        panel.wording->setText(texts::kDebtor);
        // The sign is turned because the wording and the colour already tell who owes: a balance
        // of -250 reads 250 here.
        panel.balance->setText((-statement.balance()).toText());
        setBalanceColour(panel.balance, kDebtorColour);
        break;
    case Standing::Even:
        panel.wording->setText(texts::kEven);
        // An even account shows no amount at all, unlike a cleared statement, whose balance reads
        // "0".
        panel.balance->clear();
        setBalanceColour(panel.balance, kEvenColour);
        break;
    }
}

// Leaves the totals as the builder first set them, at "0" with empty wording. Preparing the grids
// without setting a row count afterwards is what leaves them without rows.
void clearStatement(const StatementPanel &panel)
{
    for (QLabel *label : {panel.paymentsTotal, panel.receiptsTotal, panel.profitShare, panel.lossShare, panel.credit,
                          panel.debit, panel.balance})
        label->setText(QStringLiteral("0"));
    panel.wording->clear();
    grid::prepare(panel.share, kShareHeaders, kShareWidths);
    prepareLedger(panel.receipts);
    prepareLedger(panel.payments);
}

} // namespace qalvor::partners
