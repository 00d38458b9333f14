/*
 * Runs the annual report tab, which does two separate jobs. One takes the pass and expulsion
 * marks, has the decisions written for them and opens the decision report. The other loads the
 * averages of the chosen class into the grid and exports what the grid holds, without reading the
 * averages again. Choosing another class empties the grid, which ties its rows to the list's
 * current class. Database failures are caught and reported here, except in fillClasses, which
 * leaves them to its caller.
 */
#include "administration/widgets/annualreporttab.h"

#include "administration/administrationtexts.h"
#include "administration/annualdecisions.h"
#include "administration/annualreport.h"
#include "administration/decisionreport.h"
#include "administration/widgets/pageparts.h"
#include "classes/classlists.h"
#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/reportservice.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/waitcursor.h"
#include "students/widgets/exportoutcome.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::administration {
namespace {

// Both mark boxes are built here so that they look alike. The text is only a starting value;
// writeDecisions reads whatever the box holds when the button is pressed.
QLineEdit *markBox(const QString &name, const QString &text, QWidget *parent)
{
    QLineEdit *box = textBox(name, parent);
    box->setText(text);
    box->setAlignment(Qt::AlignCenter);
    box->setMaximumWidth(twips(1200));
    return box;
}

} // namespace

// The widgets are created with this tab as parent, so Qt deletes them with it and the raw pointers
// need no delete.
AnnualReportTab::AnnualReportTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_pass(markBox(QStringLiteral("Text11"), QStringLiteral("8"), this))
    , m_expel(markBox(QStringLiteral("Text13"), QStringLiteral("5"), this))
    , m_classes(listBox(QStringLiteral("Combo5"), this))
    , m_grid(new QTableWidget(this))
    , m_export(namedButton(texts::kExportButton, QStringLiteral("Command10"), this))
{
    setObjectName(QStringLiteral("Picture5"));
    m_grid->setObjectName(QStringLiteral("grd3"));
    // The subjects' names stay whole over their columns, on more than one line where a class has many.
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    auto *decide = namedButton(texts::kAnnualReportButton, QStringLiteral("Command7"), this);
    auto *show = namedButton(texts::kShow, QStringLiteral("Command9"), this);

    // Right to left: the pass mark, the expulsion mark, the report; below, the class, show, export.
    auto *controls = new QGridLayout;
    controls->addWidget(plainLabel(texts::kPassCaption, this), 0, 0);
    controls->addWidget(m_pass, 0, 1);
    controls->addWidget(plainLabel(texts::kExpelCaption, this), 0, 2);
    controls->addWidget(m_expel, 0, 3);
    // The button spans columns 4 and 5, the width that the show and export buttons share in the
    // row below.
    controls->addWidget(decide, 0, 4, 1, 2);
    controls->addWidget(plainLabel(texts::kClass, this), 1, 0);
    controls->addWidget(m_classes, 1, 1, 1, 3);
    controls->addWidget(show, 1, 4);
    controls->addWidget(m_export, 1, 5);
    // Column 6 holds no widget and takes the spare width, which keeps the controls together at the
    // leading edge.
    controls->setColumnStretch(6, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_grid, 1);

    setTabOrderChain({m_pass, m_expel, decide, m_classes, show, m_export, m_grid});
    makeDefaultButton(decide, {m_pass, m_expel});
    connect(decide, &QPushButton::clicked, this, &AnnualReportTab::writeDecisions);
    connect(show, &QPushButton::clicked, this, &AnnualReportTab::showClass);
    connect(m_export, &QPushButton::clicked, this, &AnnualReportTab::exportClass);
    // This connection is what empties the grid when the class changes, so code that refills the
    // list has to block the signal or accept the clearing.
    connect(m_classes, &QComboBox::currentIndexChanged, this, &AnnualReportTab::clearGrid);
    clearGrid();
}

void AnnualReportTab::fillClasses()
{
    // The names are read before the list is touched, so a read that throws leaves the old entries
    // in place.
    const QStringList names = classes::classChoices(m_context.year());
    // Clearing and filling the list would otherwise emit currentIndexChanged and run clearGrid for
    // choices the user did not make.
    const QSignalBlocker blocker(m_classes);
    m_classes->clear();
    m_classes->addItems(names);
    // Adding items to an empty combo box selects the first one. Index -1 goes back to no choice,
    // which showClass and exportClass test for.
    m_classes->setCurrentIndex(-1);
}

void AnnualReportTab::clearGrid()
{
    // The grid never shows another class than the one in the list.
    m_grid->setRowCount(0);
}

void AnnualReportTab::showClass()
{
    if (m_classes->currentIndex() < 0) {
        m_context.prompter().error(texts::kChooseClass);
        return;
    }
    // Loaded in full before the grid is changed, so a failed read reports the error and leaves the
    // earlier rows standing.
    AnnualGrid annual;
    try {
        annual = annualGrid(m_context.year(), m_classes->currentText());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    QStringList header = annual.header;
    // With no header from the report, one of the usual length is built: the name, blank subjects
    // and the average. If kAnnualGridColumns were 5, that would be 1 + 3 + 1 entries.
    if (header.isEmpty()) {
        header << texts::kGridName;
        for (int k = 1; k < kAnnualGridColumns - 1; ++k)
            header << QString();
        header << texts::kGridAverage;
    }
    // One width for each header entry: the name, the subjects, the average. A subject column with
    // a blank title gets width 0 and so takes no room, yet it keeps its index and the average
    // stays in the last column.
    QList<int> widths{twips(2000)};
    for (int k = 1; k < kAnnualGridColumns - 1; ++k)
        widths << (header.at(k).isEmpty() ? 0 : twips(800));
    widths << twips(1500);
    // Hidden while it is filled, so the grid is not repainted for each cell.
    m_grid->hide();
    grid::prepare(m_grid, header, widths);
    m_grid->setRowCount(int(annual.rows.size()));
    for (int row = 0; row < annual.rows.size(); ++row) {
        const QStringList &cells = annual.rows.at(row);
        for (int column = 0; column < cells.size(); ++column)
            grid::setText(m_grid, row, column, cells.at(column));
    }
    m_grid->show();
}

void AnnualReportTab::exportClass()
{
    if (m_classes->currentIndex() < 0) {
        m_context.prompter().error(texts::kChooseClass);
        return;
    }
    // The export writes what the grid shows: its header row, then its student rows.
    QList<QStringList> sheet;
    QStringList header;
    // Columns of width 0 are counted too, so the sheet has the grid's full column count, with an
    // empty title where a header item is blank or missing.
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        const auto *item = m_grid->horizontalHeaderItem(column);
        header << (item ? item->text() : QString());
    }
    sheet << header;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_grid->columnCount(); ++column)
            cells << grid::text(m_grid, row, column);
        sheet << cells;
    }
    // The button stays off until the sheet is written and its outcome shown, so a second click
    // cannot start another export meanwhile.
    m_export->setEnabled(false);
    const QString path = m_context.path(kAnnualSheetFile);
    // The sheet is written first, as an argument of this call; showExportOutcome then gets the
    // result and the path.
    students::showExportOutcome(m_context, writeAnnualSheet(path, m_classes->currentText(), sheet), path);
    m_export->setEnabled(true);
}

void AnnualReportTab::writeDecisions()
{
    // Lives until the function returns, so it also spans the error messages and the opening of the
    // report.
    const WaitCursor busy;
    std::optional<DecisionRefusal> refusal;
    try {
        refusal = writeAnnualDecisions(m_context, m_pass->text(), m_expel->text());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    if (refusal) {
        m_context.prompter().error(refusal->message);
        // Field::None moves no focus. PassMark goes to the pass box, and the remaining case to the
        // expulsion box.
        if (refusal->focus != DecisionRefusal::Field::None)
            (refusal->focus == DecisionRefusal::Field::PassMark ? m_pass : m_expel)->setFocus();
        return;
    }
    // Reached only when the decisions were written without refusal or failure, so the report is
    // not opened after a failed run.
    reports::open(m_context, kDecisionReport);
}

} // namespace qalvor::administration
