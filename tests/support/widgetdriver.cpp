#include "widgetdriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace qalvor::test {

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

void typeIntoFocus(const QString &keys)
{
    for (const QChar c : keys) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            throw std::runtime_error("no widget has the focus");
        if (c == u'\t')
            QTest::keyClick(focused, Qt::Key_Tab);
        else if (c == u'\r')
            QTest::keyClick(focused, Qt::Key_Return);
        else
            typeText(focused, QString(c));
    }
}

QStringList gridRows(const QTableView *grid, int firstColumn)
{
    const QAbstractItemModel *model = grid->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = firstColumn; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

void clickGridCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

bool everyColumnInView(const QTableView *grid)
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    if (grid->horizontalScrollBar()->maximum() > 0)
        return false;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const int left = grid->columnViewportPosition(column);
        if (left < 0 || left + grid->columnWidth(column) > grid->viewport()->width())
            return false;
    }
    return true;
}

QString controlName(const QWidget *control)
{
    if (qobject_cast<const QTabBar *>(control) && control->parentWidget())
        return control->parentWidget()->objectName() + QStringLiteral(".bar");
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : control->objectName();
}

QStringList tabRound(QWidget *area)
{
    QWidget *window = area->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("<window not active>")};
    area->setFocus(Qt::OtherFocusReason);
    QStringList names;
    const QWidget *first = nullptr;
    const QWidget *focused = area;
    // A round has at most as many stops as the area has widgets; a date box stops once per section.
    const qsizetype limit = 3 * area->findChildren<QWidget *>().size() + 3;
    for (qsizetype press = 0; press < limit; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *previous = focused;
        focused = QApplication::focusWidget();
        if (focused == previous)
            continue;
        if (!focused || !area->isAncestorOf(focused) || focused == first)
            break;
        if (!first)
            first = focused;
        names << controlName(focused);
    }
    return names;
}

} // namespace qalvor::test
