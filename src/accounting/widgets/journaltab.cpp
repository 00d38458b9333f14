/*
 * Shows the journal lines of a period in one grid. The listing comes either from the tab's own
 * button, which reads the period in its two date boxes, or from the page through showListing();
 * both replace what the model held.
 */
#include "accounting/widgets/journaltab.h"

#include "accounting/accountingtexts.h"
#include "accounting/journallinesmodel.h"
#include "core/appcontext.h"
#include "core/displaytext.h"
#include "core/databaseerror.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/waitcursor.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;

JournalTab::JournalTab(AppContext &context, const QDate &today, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_from(datePicker(QStringLiteral("DT23"), today, this))
    , m_to(datePicker(QStringLiteral("DT24"), today, this))
    , m_grid(new QTableView(this))
    , m_lines(new JournalLinesModel(context.year(), this))
{
    auto *show = namedButton(texts::kShowStatements, QStringLiteral("Command17"), this);
    m_grid->setObjectName(QStringLiteral("grd1"));
    m_grid->setModel(m_lines);
    grid::prepareView(m_grid, {twips(1300), twips(1300), twips(800), twips(1300), twips(4000), twips(800), twips(1300),
                               twips(1300), twips(1500)});
    // The model can fail while the grid is being drawn or scrolled, after listPeriod() has
    // returned, so its failures need this second way to the report.
    connect(m_lines, &JournalLinesModel::readFailed, this, [this](const QString &detail) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, DatabaseError(detail));
    });
    // The clicked cell's whole text, for a column too narrow to show it.
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex &index) { m_grid->setToolTip(isolateNumbers(m_lines->text(index.row(), index.column()))); });
    connect(show, &QPushButton::clicked, this, &JournalTab::listPeriod);

    auto *line = new QHBoxLayout;
    line->addWidget(plainLabel(texts::kFrom, this));
    line->addWidget(m_from);
    line->addWidget(plainLabel(texts::kTo, this));
    line->addWidget(m_to);
    line->addWidget(show);
    line->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addWidget(m_grid, 1);
    setTabOrderChain({m_from, m_to, show, m_grid});
}

void JournalTab::showListing(JournalListing listing)
{
    // The listing came in by value and is not used again, so it can be moved on to the model. The
    // date boxes stay as they are, even when the page supplies a listing for its own period.
    m_lines->setListing(std::move(listing));
}

void JournalTab::listPeriod()
{
    if (!hasAccountingRight(m_context))
        return;
    const WaitCursor busy;
    try {
        // If the reading throws, showListing() is not reached and the grid keeps its former
        // listing.
        showListing(journalListing(m_context.year(), {m_from->date(), m_to->date()}));
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
}

} // namespace qalvor
