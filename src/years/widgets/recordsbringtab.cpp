/*
 * Drives a tab that brings whole records from one year into another, with the texts, columns and
 * database work supplied by a RecordsTabKind. show() reads both years, pick() and takeBack()
 * change m_list, and confirm() hands that list to the kind's bring function. The receiving grid is
 * redrawn from m_list, while the source grid mirrors m_sourceRows row for row. Choosing another
 * source year empties everything, so rows of one year are not confirmed under the name of another.
 */
#include "years/widgets/recordsbringtab.h"

#include "core/appcontext.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "years/widgets/archivesparts.h"
#include "years/widgets/bringparts.h"
#include "years/yearstexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::years {

// The initialisers read m_kind and not the parameter, which has already been moved from; m_kind
// must therefore stay declared before the members built from it. The source box and target label
// stay null until bringHead() returns them.
RecordsBringTab::RecordsBringTab(AppContext &context, RecordsTabKind kind, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_kind(std::move(kind))
    , m_source(nullptr)
    , m_target(nullptr)
    , m_show(namedButton(m_kind.showText, QString::fromLatin1(m_kind.show), this))
    , m_sourceGrid(listGrid(QString::fromLatin1(m_kind.sourceGrid), this))
    , m_targetGrid(listGrid(QString::fromLatin1(m_kind.targetGrid), this))
    , m_list(m_kind.keyColumn)
{
    setObjectName(QString::fromLatin1(m_kind.panel));
    markAsPanel(this);
    const BringHead head = bringHead(this, QString::fromLatin1(m_kind.source), QString::fromLatin1(m_kind.target));
    m_source = head.source;
    m_target = head.target;
    QPushButton *confirmButton = namedButton(texts::kConfirmBring, QString::fromLatin1(m_kind.confirm), this);
    empty();

    auto *sourceColumn = new QVBoxLayout;
    sourceColumn->addWidget(caption(m_kind.sourceTitle, this));
    sourceColumn->addWidget(m_sourceGrid, 1);
    auto *targetColumn = new QVBoxLayout;
    targetColumn->addWidget(caption(m_kind.targetTitle, this));
    targetColumn->addWidget(m_targetGrid, 1);
    auto *grids = new QHBoxLayout;
    grids->addLayout(sourceColumn, 2);
    grids->addLayout(targetColumn, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_show);
    buttons->addStretch(1);
    buttons->addWidget(confirmButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head.layout);
    layout->addLayout(buttons);
    layout->addLayout(grids, 1);
    setTabOrderChain({m_source, m_show, m_sourceGrid, m_targetGrid, confirmButton});

    connect(m_source, &QComboBox::activated, this, &RecordsBringTab::empty);
    connect(m_show, &QPushButton::clicked, this, &RecordsBringTab::show);
    connect(confirmButton, &QPushButton::clicked, this, &RecordsBringTab::confirm);
    // Both a mouse click and an activation, such as the Enter key, count as a choice of the row.
    grid::onCellClick(m_sourceGrid, [this](int row, int) { pick(row); });
    connect(m_sourceGrid, &QTableWidget::cellActivated, this, [this](int row) { pick(row); });
    // A kind without take-back leaves the receiving grid unconnected, so clicks there change
    // nothing.
    if (m_kind.takeBack) {
        grid::onCellClick(m_targetGrid, [this](int row, int) { takeBack(row); });
        connect(m_targetGrid, &QTableWidget::cellActivated, this, [this](int row) { takeBack(row); });
    }
}

void RecordsBringTab::empty()
{
    grid::prepare(m_sourceGrid, m_kind.headers, m_kind.widths);
    // The state column is appended to headers and widths together; the two lists must keep the
    // same length. With three source columns the receiving grid has four.
    grid::prepare(m_targetGrid, m_kind.headers + QStringList{texts::kStateColumn}, m_kind.widths + QList<int>{twips(1500)});
    m_sourceRows.clear();
    m_list.clear();
}

void RecordsBringTab::show()
{
    m_show->setEnabled(false);
    // Emptied before reading, so a read that returns nothing leaves no rows or picks from the
    // previous one.
    empty();
    if (const auto rows = m_kind.read(m_context, m_source->currentText(), m_target->text())) {
        m_sourceRows = rows->first;
        m_list.reset(rows->second);
        showRows(m_sourceGrid, m_sourceRows);
        showTarget();
    }
    m_show->setEnabled(true);
}

void RecordsBringTab::pick(int row)
{
    // The grid row is used directly as an index into m_sourceRows, so a row outside the list is
    // ignored.
    if (row < 0 || row >= m_sourceRows.size())
        return;
    // A pick that m_list turns down leaves the receiving grid as it is.
    if (m_list.pick(m_sourceRows.at(row)))
        showTarget();
}

void RecordsBringTab::takeBack(int row)
{
    if (takeBackAsked(m_context, m_list, row))
        showTarget();
}

void RecordsBringTab::confirm()
{
    m_kind.bring(m_context, m_source->currentText(), m_list);
    // Redrawn whatever the outcome, since bring receives m_list by reference and may change it.
    showTarget();
}

void RecordsBringTab::showTarget()
{
    // Drops the old rows but keeps the headers and widths set by empty().
    m_targetGrid->setRowCount(0);
    showRows(m_targetGrid, withStates(m_list));
}

} // namespace qalvor::years
