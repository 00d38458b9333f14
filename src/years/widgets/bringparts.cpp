/*
 * Holds the pieces shared by tabs that show lists in grids: the head with the two years, a bare
 * grid, and the conversions from a PickList to rows of text. A list goes through withStates or
 * cellsOf first, and showRows then writes the result into a grid.
 */
#include "years/widgets/bringparts.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "years/picklist.h"
#include "years/widgets/archivesparts.h"
#include "years/yearstexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTableWidget>

namespace qalvor::years {

BringHead bringHead(QWidget *page, const QString &sourceName, const QString &targetName)
{
    auto *source = new QComboBox(page);
    source->setObjectName(sourceName);
    source->setMinimumWidth(twips(2500));
    QLabel *target = chosenYearLabel(targetName, page);
    QFont font = target->font();
    font.setPointSize(18);
    target->setFont(font);
    // The label is empty until a year is set, so its height is reserved for the larger font and
    // the head doesn't jump.
    target->setMinimumHeight(QFontMetrics(font).height());

    auto *head = new QGridLayout;
    head->addWidget(caption(texts::kSourceYear, page), 0, 0);
    head->addWidget(source, 0, 1, Qt::AlignLeading);
    head->addWidget(caption(texts::kTargetYear, page), 1, 0);
    head->addWidget(target, 1, 1, Qt::AlignLeading);
    head->setColumnStretch(2, 1);
    // The layout has no parent yet; the caller must place it in the page.
    return {source, target, head};
}

QTableWidget *listGrid(const QString &objectName, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(objectName);
    return grid;
}

// Only the cells a row brings are written, so a row shorter than the grid leaves old text in its
// last columns unless the caller empties the grid first.
void showRows(QTableWidget *grid, const QList<QStringList> &rows)
{
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid::setText(grid, r, c, rows.at(r).at(c));
    }
}

// Each row grows by one cell, so its grid needs one column more than for cellsOf.
QList<QStringList> withStates(const PickList &list)
{
    QList<QStringList> rows;
    for (const PickRow &row : list.rows())
        rows << (row.cells + QStringList{row.pending ? texts::kPending : texts::kPresent});
    return rows;
}

bool takeBackAsked(AppContext &context, PickList &list, int row)
{
    // The state is tested first, so a row that isn't waiting is turned down without a question.
    if (!list.isPending(row)
        || !context.prompter().askYesNo(texts::kRemoveLine, Prompter::Icon::Information, Prompter::Answer::No))
        return false;
    return list.takeBack(row);
}

QList<QStringList> cellsOf(const PickList &list)
{
    QList<QStringList> rows;
    for (const PickRow &row : list.rows())
        rows << row.cells;
    return rows;
}

} // namespace qalvor::years
