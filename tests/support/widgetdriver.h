#pragma once

#include "support/paintedruns.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <stdexcept>
#include <string>

class QTableView;

// Finding controls by name, reading and clicking list grids as a user would.
namespace qalvor::test {

// The control of that objectName below `root`; a test that names a missing control fails loudly.
template <class T>
T *control(const QWidget *root, const char *name)
{
    auto *widget = root->findChild<T *>(QLatin1String(name));
    if (!widget)
        throw std::runtime_error(std::string("no control ") + name);
    return widget;
}

// Types the text into the widget one key at a time, as a keyboard does; unlike QTest::keyClicks it
// takes any letter or digit, Arabic and Arabic-Indic ones too.
void typeText(QWidget *widget, const QString &text);
// Types the keys one at a time into whichever widget has the focus when each is pressed, as a user
// does who watches the keyboard: "\t" is Tab, "\r" is Enter, any other character the key that types it.
void typeIntoFocus(const QString &keys);

// A left click on the widget, in its middle or at `at`, delivered as the window system delivers one: to
// the window first, which gives the focus to what is under the pointer and hands the press on to it.
void clickAsUser(QWidget *widget, QPoint at = {});

// Each row's cells from `firstColumn` on, joined with "|" (a missing cell reads as empty).
QStringList gridRows(const QTableView *grid, int firstColumn = 0);
// A left click in the middle of a cell, scrolled into view first.
void clickGridCell(QTableView *grid, int row, int column);
// Whether every shown column of the grid stands whole in its view, with nothing to scroll sideways to,
// once the grid has been fitted to its width.
bool everyColumnInView(const QTableView *grid);

// The runs of text the widget paints, each where it stands in the widget (see paintedruns.h).
QList<PaintedRun> paintedRuns(QWidget *widget);
// The runs the widget paints past its own edges, where nobody sees them, each as "text at x,y, width w";
// a wrapped right-to-left line may stand a blank's width past the left edge, as Qt sets it.
QStringList paintedOutside(QWidget *widget);
// The lines of what the widget paints left to right (a path or a number inside Arabic text), from the
// top, each as a reader sees it.
QStringList leftToRightLinesSeen(QWidget *widget);
// The lines of text the widget paints, as a reader sees them from left to right (see paintedruns.h):
// "2011-2012" shown the right way round reads so here, turned around "2012-2011". The widget's children
// are painted in its direction.
QStringList linesSeen(QWidget *widget);

// The cells of the grid's shown columns whose text does not stand whole in its column (as the grid
// paints it, with the margins of its cells), each as "row,column: text"; only the rows in view.
QStringList cutCells(const QTableView *grid);

// Where the widget's text or picture is painted, in `root`'s coordinates: the smallest rectangle holding
// every pixel that stands out from the widget's background. Empty when nothing stands out.
QRect inkOf(QWidget *widget, const QWidget *root);

// The controls the Tab key reaches inside `area`, pressed from the area itself until the focus leaves
// the area or comes back to the first control (a date box's sections count once). Each is named by
// its objectName, a tab bar by its strip's ("SSTab1.bar"), a nameless control by its class. The
// area's window is made active first.
QStringList tabRound(QWidget *area);
// The name tabRound gives the control.
QString controlName(const QWidget *control);

} // namespace qalvor::test
