#pragma once

#include "classes/studentupkeep.h"
#include "classes/subjectstorage.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qalvor::classes {
enum class SubjectOutcome;
}

namespace qalvor {

class AppContext;
class ProgressRamp;

// The subjects panel of the subjects tab: the subjects of the chosen class with their coefficients,
// in name order, and the class's number of subjects.
class SubjectsPanel : public QWidget {
    Q_OBJECT
public:
    SubjectsPanel(AppContext &context, classes::StudentUpkeep upkeep, QWidget *parent);

    // Offers these class names; no class is chosen afterwards and nothing else changes.
    void setClassNames(const QStringList &names);

private:
    void chooseClass();
    void fillGrid();
    void rowClicked(int row);
    void save();
    void remove();
    void refresh();
    void changeCount();
    void startPopup();
    void clearEntry();
    // Shows the message of a refusal, with the focus where the office must act; true when refused.
    bool refused(classes::SubjectOutcome outcome);

    AppContext &m_context;
    const classes::StudentUpkeep m_upkeep;
    QComboBox *m_classes;
    QLineEdit *m_subject;
    QLineEdit *m_coefficient;
    QLineEdit *m_count;
    QPushButton *m_changeCount;
    QTableWidget *m_grid;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    // The subject picked in the grid (modify mode); 0 while adding.
    qint64 m_pickedKey = 0;
    // The subjects the grid shows, row by row.
    QList<classes::SubjectRow> m_shown;
};

} // namespace qalvor
