#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableView;
class QTableWidget;

namespace qalvor {

class AppContext;

namespace classes::timetable {
struct ClassWeek;
}

// The weekly timetable tab: one grid of every class's week, filled cell by cell through an input
// box, saved as one row per class and exported to a workbook. The grid `grd8` holds the day and slot
// columns 0 and 1 and a column per class; its header row names the classes. The day and slot columns
// are shown by a companion view on the same cells that stays in place while the classes scroll.
class TimetableTab : public QWidget {
    Q_OBJECT
public:
    TimetableTab(AppContext &context, QWidget *parent);

    // Lays the grid out for the classes, in the class table's order, and shows the stored timetable.
    // Cells typed since the last save are dropped.
    void rebuild(const QStringList &classNames);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void layOut();
    void addClassColumn(int position, const QString &name);
    void showStored();
    // The class column as wide as its class's name and its widest entry, never cut.
    void fitClassColumn(int column);
    void enterCell(int row, int column);
    void save();
    void exportSheet();
    void keepLabelColumnsInPlace();

    QStringList classNames() const;
    QList<classes::timetable::ClassWeek> weeks() const;
    // Texts of the grid's rows 0 to 28, each over all of its columns; row 0 is the header row.
    QList<QStringList> texts() const;

    AppContext &m_context;
    QTableWidget *m_grid;
    QTableView *m_labels;
    QPushButton *m_save;
    QPushButton *m_export;
    int m_dayWidth = 0;
    int m_slotWidth = 0;
};

} // namespace qalvor
