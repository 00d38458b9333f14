#pragma once

#include "students/absences.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qalvor {

class AppContext;
class ProgressRamp;

namespace students {
struct StudentsPageState;
}

// The absences tab of the opened student: his absence register with its total hours, the editors
// that add and correct an absence, its deletion and its export to "Absences.xlsx".
class AbsencesPanel : public QWidget {
    Q_OBJECT
public:
    AbsencesPanel(AppContext &context, students::StudentsPageState &state, QWidget *parent);

    // Another student is opened (or the opened one was saved): the tab works on him from now on. The
    // chosen absence is forgotten, his register and total are read, the subject list is his class's.
    void showStudent(const QString &cla, const QString &num, const QString &nom);

signals:
    // The opened student's total absence hours were read again (also kept in the page state), for
    // the marks tab that shows them and the report card that takes them.
    void hoursCounted(const QString &hours);

private:
    void showRegister();
    void refillLists();
    void refillRegister();
    void rowClicked(int row);
    void save();
    void cancel();
    void remove();
    void exportRegister();
    void popupFinished();
    students::absences::AbsenceEntry entry() const;

    AppContext &m_context;
    students::StudentsPageState &m_state;
    students::absences::StudentKey m_student;
    QLabel *m_class;
    QLabel *m_number;
    QLabel *m_name;
    QLabel *m_total;
    QWidget *m_editors;
    QDateEdit *m_date;
    QComboBox *m_from;
    QComboBox *m_to;
    QComboBox *m_subject;
    QLineEdit *m_remark;
    QPushButton *m_export;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    QTableWidget *m_grid;
};

} // namespace qalvor
