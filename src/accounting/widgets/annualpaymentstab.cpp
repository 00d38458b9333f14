/*
 * Builds a class's payment sheet on request and exports the rows last built. Choosing a class
 * fetches its fee; building checks the inputs, computes m_rows and copies them to the grid;
 * exporting takes m_rows, not the grid's cells. Editing the fee or changing the month count
 * empties both, as does a change of class by a user who holds the accounting right. The month
 * columns are filled even while they are hidden.
 */
#include "accounting/widgets/annualpaymentstab.h"

#include "accounting/accountingtexts.h"
#include "accounting/paymentsheet.h"
#include "accounting/paymentsheetexport.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/typedamount.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/outputfile.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;

namespace {

// Widths in column order. showMonths indexes this list by column number, which relies on the
// registration column coming right after the two widths set first.
QList<int> sheetWidths(bool withMonths)
{
    QList<int> widths{twips(1000), twips(4000)};
    for (int column = kRegistrationColumn; column <= kLastMonthColumn; ++column)
        widths << (withMonths ? twips(1000) : 0);
    widths << twips(1500) << twips(800) << twips(1500) << twips(1500) << twips(1500) << twips(1500);
    return widths;
}

} // namespace

AnnualPaymentsTab::AnnualPaymentsTab(AppContext &context, const QStringList &classes, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_class(listBox(QStringLiteral("Combo2"), this))
    , m_fee(textBox(QStringLiteral("Text5"), this))
    , m_months(listBox(QStringLiteral("Combo4"), this))
    , m_showMonths(new QCheckBox(this))
    , m_build(namedButton(texts::kShow, QStringLiteral("Command5"), this))
    , m_export(namedButton(texts::kExport, QStringLiteral("Command2"), this))
    , m_sheet(new QTableWidget(this))
{
    m_class->addItems(classes);
    // A combo box selects its first item when filled; -1 undoes this, so that the user has to pick
    // a class.
    m_class->setCurrentIndex(-1);
    for (int count = 1; count <= 12; ++count)
        m_months->addItem(QString::number(count));
    m_months->setCurrentText(QStringLiteral("9"));
    filterAmount(m_fee);
    m_fee->installEventFilter(this);
    m_showMonths->setObjectName(QStringLiteral("Check2"));
    m_showMonths->setAccessibleName(texts::kShowMonths);
    m_sheet->setObjectName(QStringLiteral("grd13"));
    grid::prepare(m_sheet, sheetHeadings(), sheetWidths(false));

    // Connected after the boxes are filled, so the opening choices above trigger neither
    // chooseClass nor clearSheet.
    connect(m_class, &QComboBox::currentIndexChanged, this, &AnnualPaymentsTab::chooseClass);
    connect(m_months, &QComboBox::currentIndexChanged, this, &AnnualPaymentsTab::clearSheet);
    // textEdited reports the user's typing but not setText, so the trimming in build does not
    // empty the sheet.
    connect(m_fee, &QLineEdit::textEdited, this, &AnnualPaymentsTab::clearSheet);
    connect(m_showMonths, &QCheckBox::toggled, this, &AnnualPaymentsTab::showMonths);
    connect(m_build, &QPushButton::clicked, this, &AnnualPaymentsTab::build);
    connect(m_export, &QPushButton::clicked, this, &AnnualPaymentsTab::exportSheet);

    auto *line = new QHBoxLayout;
    line->addWidget(plainLabel(texts::kClass, this));
    line->addWidget(m_class);
    line->addWidget(plainLabel(texts::kMonthlyFee, this));
    line->addWidget(m_fee);
    line->addWidget(plainLabel(texts::kMonthCount, this));
    line->addWidget(m_months);
    line->addStretch(1);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_build);
    actions->addWidget(m_export);
    actions->addStretch(1);
    actions->addWidget(plainLabel(texts::kShowMonths, this, QStringLiteral("Label68")));
    actions->addWidget(m_showMonths);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addLayout(actions);
    layout->addWidget(m_sheet, 1);
    setTabOrderChain({m_class, m_fee, m_months, m_build, m_export, m_showMonths, m_sheet});
}

// A click in the fee box empties the sheet before anything is typed. The event is then passed on,
// so the box still places its cursor.
bool AnnualPaymentsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fee && event->type() == QEvent::MouseButtonPress)
        clearSheet();
    return QWidget::eventFilter(watched, event);
}

void AnnualPaymentsTab::clearSheet()
{
    // Both must go together: exportSheet reads m_rows, and would otherwise write out a sheet that
    // is no longer on screen.
    m_rows.clear();
    m_sheet->setRowCount(0);
}

void AnnualPaymentsTab::chooseClass()
{
    if (!hasAccountingRight(m_context))
        return;
    // Done before the index is tested, so that losing the choice also leaves an empty sheet and
    // fee.
    clearSheet();
    m_fee->clear();
    if (m_class->currentIndex() < 0)
        return;
    try {
        // When this read fails the fee box stays empty, as cleared above, and a fee can still be
        // typed.
        m_fee->setText(classMonthlyFee(m_context.year(), m_class->currentText()));
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
}

// Stops at the first input that fails, so one message is shown at a time. build and exportSheet
// share it.
bool AnnualPaymentsTab::inputsChosen()
{
    if (m_class->currentIndex() < 0) {
        m_context.prompter().error(texts::kPickClass);
        return false;
    }
    if (const auto refusal = missingAmountRefusal(m_fee->text(), texts::kTypeFee)) {
        m_context.prompter().error(*refusal);
        m_fee->setFocus();
        return false;
    }
    if (m_months->currentIndex() < 0) {
        m_context.prompter().error(texts::kPickMonthCount);
        return false;
    }
    return true;
}

void AnnualPaymentsTab::build()
{
    if (!hasAccountingRight(m_context))
        return;
    // Trimmed before the check, so that the text checked, shown and computed with is the same: "
    // 500 " becomes "500".
    m_fee->setText(m_fee->text().trimmed());
    if (!inputsChosen())
        return;
    // Keeps a second click from starting another build while this one runs or its failure message
    // is open.
    m_build->setEnabled(false);
    const WaitCursor busy;
    try {
        m_rows = classPaymentSheet(m_context.year(), m_class->currentText(), m_fee->text(),
                                   m_months->currentText());
    } catch (const DatabaseError &error) {
        // The failed call assigned nothing, so m_rows still holds any earlier sheet; clearing it
        // makes the code below empty the grid.
        m_rows.clear();
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
    // Painting is held back while the cells are filled and must be turned on again afterwards.
    // Each row has to hold at least kSheetColumns texts, as the loop indexes without a check.
    m_sheet->setUpdatesEnabled(false);
    m_sheet->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        for (int column = 0; column < kSheetColumns; ++column)
            grid::setText(m_sheet, row, column, m_rows[row][column]);
    }
    m_sheet->setUpdatesEnabled(true);
    m_build->setEnabled(true);
}

void AnnualPaymentsTab::showMonths()
{
    const bool shown = m_showMonths->isChecked();
    const QList<int> widths = sheetWidths(shown);
    // The grid was prepared with a width of 0 for these columns, so showing them needs a real
    // width as well.
    for (int column = kRegistrationColumn; column <= kLastMonthColumn; ++column) {
        m_sheet->setColumnHidden(column, !shown);
        if (shown)
            m_sheet->setColumnWidth(column, widths[column]);
    }
}

void AnnualPaymentsTab::exportSheet()
{
    if (!hasAccountingRight(m_context))
        return;
    if (!inputsChosen())
        return;
    // Valid choices do not imply a sheet: it may not have been built yet, or a change may have
    // emptied it.
    if (m_rows.isEmpty()) {
        m_context.prompter().error(texts::kNoSheetData);
        return;
    }
    // The check box decides the kind, while the rows passed on hold every column either way.
    const SheetKind kind = m_showMonths->isChecked() ? SheetKind::Full : SheetKind::Summary;
    // The headings become the first row of the export, ahead of the data.
    QList<QStringList> rows{sheetHeadings()};
    rows.append(m_rows);
    m_export->setEnabled(false);
    const QString path = exportPaymentSheet(m_context.folder(), kind, m_class->currentText(), rows);
    m_export->setEnabled(true);
    // An empty path reports that the export failed, so there is no file to open.
    if (path.isEmpty()) {
        m_context.prompter().message(outputfile::closeSpreadsheetMessage(), Prompter::Icon::Warning);
        return;
    }
    m_context.openInDesktop(path);
}

} // namespace qalvor
