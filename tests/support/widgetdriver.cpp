#include "widgetdriver.h"

#include <QCoreApplication>
#include <QKeyEvent>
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

QString controlName(const QWidget *control)
{
    if (qobject_cast<const QTabBar *>(control) && control->parentWidget())
        return control->parentWidget()->objectName() + QStringLiteral(".bar");
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : control->objectName();
}

QStringList tabRound(QWidget *area)
{
    QStringList names;
    for (QWidget *w = area->nextInFocusChain(); w != area; w = w->nextInFocusChain()) {
        if (area->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && !w->focusProxy())
            names << controlName(w);
    }
    return names;
}

} // namespace qalvor::test
