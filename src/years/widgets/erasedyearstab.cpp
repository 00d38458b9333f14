/*
 * Lists the erased years, lets the user choose one and a name for it, and brings it back. showList
 * keeps the rows it read in m_rows, and choose copies the year and the erasure's name from there
 * into two labels, which unerase reads. After a success the ramp runs, and its callback refreshes
 * the page's year lists, the names and the grid. The constructor leaves the names empty, so the
 * owner has to call fillNames.
 */
#include "years/widgets/erasedyearstab.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"
#include "years/erasedyears.h"
#include "years/widgets/archivesparts.h"
#include "years/yearstexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::years {

ErasedYearsTab::ErasedYearsTab(AppContext &context, std::function<void()> yearsChanged, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_yearsChanged(std::move(yearsChanged))
    , m_grid(new QTableWidget(this))
    , m_year(chosenYearLabel(QStringLiteral("Label24"), this))
    , m_erasure(plainLabel(QString(), this, QStringLiteral("Label25")))
    , m_names(new QComboBox(this))
    , m_unerase(namedButton(texts::kUnerase, QStringLiteral("Command16"), this))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
{
    setObjectName(QStringLiteral("Picture12"));
    markAsPanel(this);
    // The ramp then goes with the tab, which its callback points to.
    m_ramp->setParent(this);
    m_grid->setObjectName(QStringLiteral("grd11"));
    // Column 0 takes the erasure's number, with no heading and no width.
    grid::prepare(m_grid, {QString(), texts::kErasedYearColumn, texts::kErasureColumn, texts::kErasureDateColumn,
                           texts::kErasureTimeColumn},
                  {0, twips(1500), twips(1800), twips(1500), twips(1500)});
    // This label is never shown; it only carries the chosen erasure's name from choose to unerase.
    m_erasure->hide();
    m_names->setObjectName(QStringLiteral("Combo4"));
    m_bar->setObjectName(QStringLiteral("ProgressBar3"));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setValue(0);
    m_bar->hide();
    QFont yearFont = m_year->font();
    yearFont.setPointSize(28);
    m_year->setFont(yearFont);
    // Room for the large type is kept while no year is chosen, so the form doesn't shift when one
    // appears.
    m_year->setMinimumHeight(QFontMetrics(yearFont).height());
    QPushButton *show = namedButton(texts::kShowErasedYears, QStringLiteral("Command15"), this);

    auto *form = new QGridLayout;
    form->addWidget(caption(texts::kErasedYearCaption, this), 0, 0);
    form->addWidget(m_year, 0, 1);
    form->addWidget(caption(texts::kNewNameCaption, this), 1, 0);
    form->addWidget(m_names, 1, 1);
    form->setColumnStretch(1, 1);

    auto *side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(m_unerase, 0, Qt::AlignHCenter);
    side->addWidget(m_bar);
    side->addStretch(1);

    auto *list = new QVBoxLayout;
    list->addWidget(show, 0, Qt::AlignLeading);
    list->addWidget(m_grid, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list, 3);
    layout->addLayout(side, 2);

    // Tab follows the drawing: the list's button and the list, then the name and the restore.
    setTabOrder(show, m_grid);
    setTabOrder(m_grid, m_names);
    setTabOrder(m_names, m_unerase);

    connect(show, &QPushButton::clicked, this, &ErasedYearsTab::showList);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { choose(row); });
    // Enter on a cell chooses its row too, for work without the mouse.
    connect(m_grid, &QTableWidget::cellActivated, this, [this](int row) { choose(row); });
    connect(m_unerase, &QPushButton::clicked, this, &ErasedYearsTab::unerase);
}

void ErasedYearsTab::fillNames()
{
    m_names->clear();
    m_names->addItems(calendarNames(m_context));
    // Filling an empty box selects its first item. With the selection removed, currentText is
    // empty until the user picks a name.
    m_names->setCurrentIndex(-1);
}

void ErasedYearsTab::showList()
{
    // When the list is refused, the rows already shown stay.
    const auto rows = listErasedYears(m_context);
    if (!rows)
        return;
    m_grid->hide();
    m_year->clear();
    m_grid->setRowCount(0);
    m_rows = *rows;
    for (int r = 0; r < m_rows.size(); ++r) {
        const ErasureRow &row = m_rows.at(r);
        // The order must match the five columns set in the constructor: number, year, erasure,
        // date, time.
        const QStringList cells{QString::number(row.number), row.year, row.name, shownDate(row), row.time};
        for (int c = 0; c < cells.size(); ++c)
            grid::setText(m_grid, r, c, cells.at(c));
    }
    m_grid->show();
}

void ErasedYearsTab::choose(int row)
{
    // The grid's row number is used as the index in m_rows, so both must keep the same order.
    if (row < 0 || row >= m_rows.size())
        return;
    m_year->setText(m_rows.at(row).year);
    m_erasure->setText(m_rows.at(row).name);
}

// The free function is called with its namespace, since this member hides it. It gets the texts as
// they stand, empty ones included, and on false no bar or message follows from here.
void ErasedYearsTab::unerase()
{
    // A second click while the popup runs finds the year back already and is refused.
    if (!years::unerase(m_context, m_erasure->text(), m_year->text(), m_names->currentText()))
        return;
    // The bar is set back before it shows, so it starts from the beginning.
    m_bar->setValue(0);
    m_bar->show();
    m_ramp->start([this] { finishUnerase(); });
}

void ErasedYearsTab::finishUnerase()
{
    m_context.prompter().information(sharedtexts::kDone);
    // Called without a test, so the constructor must be given a real function; an empty one would
    // throw here.
    m_yearsChanged();
    fillNames();
    // The list is read again after the change, so the grid follows what is stored now.
    showList();
    m_bar->setValue(0);
    m_bar->hide();
}

} // namespace qalvor::years
