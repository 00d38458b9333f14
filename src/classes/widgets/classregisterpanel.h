#pragma once

#include "classes/classstorage.h"
#include "classes/studentupkeep.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLineEdit;
class QProgressBar;
class QTableWidget;

namespace qalvor::classes {
struct ClassRow;
}

namespace qalvor {

class AppContext;
class ProgressRamp;

// The register panel of the classes tab: adds a class, renames the class picked in the class grid,
// enables or disables a class together with its students.
class ClassRegisterPanel : public QWidget {
    Q_OBJECT
public:
    ClassRegisterPanel(AppContext &context, classes::StudentUpkeep upkeep, QWidget *parent);

    // Rebuilds the class grid: every class with its state, in the grid's generic order of names.
    void showClasses(const QList<classes::ClassRow> &classes);

signals:
    // The page's class lists and headings must be read again.
    void classesChanged();
    // A class name was given to the save, before its own tests.
    void classNameGiven();

private:
    void save();
    void rename(qint64 key, const QString &name);
    void gridClicked(int row, int column);
    void refresh();
    void startPopup();
    void backToAdding();

    AppContext &m_context;
    const classes::StudentUpkeep m_upkeep;
    QLineEdit *m_name;
    QTableWidget *m_grid;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    // The class picked in the grid (renaming) and its name as the grid showed it; none while adding.
    // The classes the grid shows, row by row.
    QList<classes::ClassRow> m_shown;
    std::optional<qint64> m_pickedKey;
    QString m_pickedName;
};

} // namespace qalvor
