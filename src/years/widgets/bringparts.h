#pragma once

#include <QList>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QTableWidget;
class QWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

class PickList;

// The head of a bring tab: the year to bring from and the year that receives.
struct BringHead {
    QComboBox *source;
    QLabel *target;
    QGridLayout *layout;
};
BringHead bringHead(QWidget *page, const QString &sourceName, const QString &targetName);

QTableWidget *listGrid(const QString &objectName, QWidget *parent);
// The grid shows these rows, one cell a column.
void showRows(QTableWidget *grid, const QList<QStringList> &rows);
// The rows of a receiving list, each followed by its state ("موجود سلفا" or "قيد الإضافة").
QList<QStringList> withStates(const PickList &list);
// Takes a waiting row back once the office agrees; true when it went.
bool takeBackAsked(AppContext &context, PickList &list, int row);
// The rows of a list, as they are.
QList<QStringList> cellsOf(const PickList &list);

} // namespace qalvor::years
