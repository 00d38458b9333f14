/*
 * Drives widgets with the keys and clicks of a user and reads back what they paint or hold. Input
 * goes through Qt events, so it reaches the widgets' own handlers. The checks of painted text
 * share one rendering of the widget into glyph runs, while the grid functions read the model and
 * the view's geometry, and the ink search reads grabbed pixels. The two checks of a grid's
 * geometry let waiting events run first, because column widths may still be about to change.
 */
#include "widgetdriver.h"

#include "paintedruns.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace qalvor::test {

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Qt's key codes for ASCII letters are those of the capitals: 'a' and 'A' both give 65,
        // Key_A, and differ only in the event's text. Other characters, such as Arabic letters,
        // have only that text to go by.
        const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

QList<PaintedRun> paintedRuns(QWidget *widget)
{
    return paintedRuns(widget->size(), [widget](QPainter &painter) {
        // A widget rendered through a painter paints with that painter's direction, where on the screen
        // it paints with its own.
        painter.setLayoutDirection(widget->layoutDirection());
        widget->render(&painter);
    });
}

QStringList paintedOutside(QWidget *widget)
{
    // Qt sets a wrapped right-to-left line flush right with the blank it broke at still counted, while
    // the blank itself is not counted when the line is filled: a full line stands that blank's width past
    // the left edge, blank space more than letters. That much, and half a pixel for rounding, is allowed.
    const qreal allowed = QFontMetricsF(widget->font()).horizontalAdvance(u' ') + 0.5;
    QStringList outside;
    for (const PaintedRun &run : paintedRuns(widget)) {
        // `at` is the left end of the baseline, so x plus width is the right edge. With a blank 4
        // pixels wide a run may start at -4.5, but may end only half a pixel past the right side.
        if (run.at.x() < -allowed || run.at.x() + run.width > widget->width() + 0.5 || run.at.y() < 0
            || run.at.y() > widget->height())
            outside << QStringLiteral("%1 at %2,%3, width %4").arg(run.text).arg(run.at.x()).arg(run.at.y()).arg(run.width);
    }
    return outside;
}

QStringList leftToRightLinesSeen(QWidget *widget)
{
    QList<PaintedRun> runs = paintedRuns(widget);
    // Dropped before the lines are put together, so a mixed line keeps its left-to-right parts and
    // a line painted wholly from right to left adds nothing.
    runs.removeIf([](const PaintedRun &run) { return run.rightToLeft; });
    return linesSeen(runs);
}

QStringList linesSeen(QWidget *widget)
{
    return linesSeen(paintedRuns(widget));
}

void typeIntoFocus(const QString &keys)
{
    for (const QChar c : keys) {
        // Asked again for each character, since a Tab or Return may have moved the focus: "ab\tc"
        // can end in the next field.
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            throw std::runtime_error("no widget has the focus");
        // typeText would send Tab and Return with the codes 9 and 13, which are not Qt's keys for
        // them.
        if (c == u'\t')
            QTest::keyClick(focused, Qt::Key_Tab);
        else if (c == u'\r')
            QTest::keyClick(focused, Qt::Key_Return);
        else
            typeText(focused, QString(c));
    }
}

void clickAsUser(QWidget *widget, QPoint at)
{
    QWidget *window = widget->window();
    // A point of (0, 0) is null as well, so it also means the centre.
    const QPoint local = at.isNull() ? widget->rect().center() : at;
    // Sent to the native window, not to the widget, so Qt itself finds what lies under the point
    // and a widget covering this one takes the click. The window needs its native handle by then,
    // as it has once shown.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, local));
}

QStringList gridRows(const QTableView *grid, int firstColumn)
{
    const QAbstractItemModel *model = grid->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        // Read from the model, so hidden columns and rows scrolled out of view are included.
        for (int c = firstColumn; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

void clickGridCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    // Must come before visualRect, which gives viewport coordinates: a cell scrolled out of view
    // would yield a point outside the viewport.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

bool everyColumnInView(const QTableView *grid)
{
    // Handling a layout or resize event can post further ones, so the queue is run more than once.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    if (grid->horizontalScrollBar()->maximum() > 0)
        return false;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        // Negative when the column starts left of the view. In a viewport 100 wide, a column at 90
        // with width 20 would end at 110 and counts as not in view.
        const int left = grid->columnViewportPosition(column);
        if (left < 0 || left + grid->columnWidth(column) > grid->viewport()->width())
            return false;
    }
    return true;
}

QStringList cutCells(const QTableView *grid)
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    const QAbstractItemModel *model = grid->model();
    // Qt's item delegate keeps this much free on either side of a cell's text: with a margin of 3,
    // a text 50 wide needs a column of 56.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // rowAt gives -1 when the rows end above the viewport's bottom; the loop then runs to the
    // model's last row. In an empty grid that is -1 too, and nothing is checked.
    const int last = grid->rowAt(grid->viewport()->height() - 1);
    QStringList cut;
    for (int row = std::max(0, grid->rowAt(0)); row <= (last < 0 ? model->rowCount() - 1 : last); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QString text = model->index(row, column).data().toString();
            if (grid->fontMetrics().horizontalAdvance(text) + 2 * margin > grid->columnWidth(column))
                cut << QStringLiteral("%1,%2: %3").arg(row).arg(column).arg(text);
        }
    }
    return cut;
}

QRect inkOf(QWidget *widget, const QWidget *root)
{
    const QImage image = widget->grab().toImage();
    // The background is the colour most of the widget shows.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    QRect ink;
    // Ink is a pixel whose grey differs from the background's by more than 64: on white, 255, a
    // grey of 190 counts and 191 does not, which leaves out faint edges and pale lines.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 64)
                ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty())
        return ink;
    // The grab is in device pixels.
    const qreal ratio = image.devicePixelRatio();
    // At a ratio of 2, ink from pixel 40 with a width of 20 becomes 20 with a width of 10;
    // fractions are cut off.
    const QRect logical(int(ink.left() / ratio), int(ink.top() / ratio), int(ink.width() / ratio),
                        int(ink.height() / ratio));
    // mapTo needs `root` to be the widget itself or one of its ancestors. An empty result has
    // returned above, untranslated.
    return logical.translated(widget->mapTo(root, QPoint()));
}

QString controlName(const QWidget *control)
{
    // A tab bar is named after its parent: inside "pages" it reads "pages.bar".
    if (qobject_cast<const QTabBar *>(control) && control->parentWidget())
        return control->parentWidget()->objectName() + QStringLiteral(".bar");
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : control->objectName();
}

QStringList tabRound(QWidget *area)
{
    QWidget *window = area->window();
    window->activateWindow();
    // Focus is only given to a widget of the active window; without this wait the key clicks below
    // might have no focus widget to go to.
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("<window not active>")};
    area->setFocus(Qt::OtherFocusReason);
    QStringList names;
    const QWidget *first = nullptr;
    const QWidget *focused = area;
    // A round has at most as many stops as the area has widgets; a date box stops once per section.
    const qsizetype limit = 3 * area->findChildren<QWidget *>().size() + 3;
    // The limit ends the loop even if the focus never comes round: an area with 4 widgets gets at
    // most 15 presses.
    for (qsizetype press = 0; press < limit; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *previous = focused;
        focused = QApplication::focusWidget();
        // The focus stays put while Tab walks the sections of one box, which is one stop, not
        // several.
        if (focused == previous)
            continue;
        // isAncestorOf is false for the area itself, so the round also ends when the focus comes
        // back to the area, as it does at the first stop or outside.
        if (!focused || !area->isAncestorOf(focused) || focused == first)
            break;
        if (!first)
            first = focused;
        names << controlName(focused);
    }
    return names;
}

} // namespace qalvor::test
