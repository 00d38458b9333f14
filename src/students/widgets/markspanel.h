#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QTableWidget;

namespace qalvor {

class AppContext;
class CoefficientPanel;

namespace students {
struct MarksView;
struct StudentsPageState;
}

// The marks tab of the opened student: his marks in every subject of his class with their averages,
// the general average and its appreciation, a click on a test or exam cell to type one mark, and the
// coefficient and appreciation table of the year.
class MarksPanel : public QWidget {
    Q_OBJECT
public:
    // What the tab reads of the rest of the page at a click: the serial box, the record panel's
    // national-number box, and where the focus goes when the serial is missing.
    struct PageHooks {
        std::function<QString()> serialBox;
        std::function<QString()> nationalNumber;
        std::function<void()> focusSerial;
    };
    MarksPanel(AppContext &context, students::StudentsPageState &state, PageHooks hooks, QWidget *parent);

    // Another student is opened (or the opened one was saved): his marks are shown.
    void showStudent(const QString &cla, const QString &num, const QString &nom);
    void showAbsenceHours(const QString &hours);
    // The student's view is closed: the grid and the results are emptied.
    void closeStudent();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showResults();
    void showView(const students::MarksView &view);
    void fitHeaders();
    void cellClicked(int row, int column);
    void switchLanguage(bool french);
    // Ranks the opened student's class by its stored averages and shows his place.
    void rankStudent();
    // Fills the class's annual report cards and opens the opened student's.
    void printAnnualCard(int semester = 0);
    // Writes what the tab shows into the student's results workbook and opens it.
    void exportResults();

    AppContext &m_context;
    students::StudentsPageState &m_state;
    PageHooks m_hooks;
    bool m_gridFilled = false;
    int m_subjectRows = 0;
    QLabel *m_class;
    QLabel *m_number;
    QLabel *m_name;
    // The opened student's class and name as stored; the labels show them with their numbers kept left
    // to right.
    QString m_openedClass;
    QString m_openedName;
    QLabel *m_absence;
    QLabel *m_classNumber;
    QLabel *m_subjectCount;
    QLabel *m_subjectsClassNumber;
    QLabel *m_average;
    QLabel *m_arabic;
    QLabel *m_french;
    QLabel *m_rank;
    QPushButton *m_rankButton;
    QPushButton *m_cardButton;
    QPushButton *m_sheetButton;
    std::array<QPushButton *, 2> m_semesterButtons{};
    std::array<QCheckBox *, 4> m_cardOptions{}; // rank, appreciation, date, absences
    QLineEdit *m_remark;
    QTableWidget *m_grid;
    CoefficientPanel *m_table;
};

} // namespace qalvor
