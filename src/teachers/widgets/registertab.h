#pragma once

#include "teachers/registerentry.h"
#include "teachers/registerview.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace qalvor {

class AppContext;
class YearDatabase;
class ProgressRamp;
class TeacherPrinter;

namespace teachers {
struct PageState;
}

// One register tab of the teachers page (hourly, monthly or percentage): the entry of a line with its
// edit and apply-to-all modes, the period view and its printout, and the grid of lines. The tab keeps
// its own chosen line; it works on the page's opened teacher.
class RegisterTab : public QWidget {
    Q_OBJECT
public:
    RegisterTab(AppContext &context, teachers::PageState &state, teachers::registers::Kind kind,
                TeacherPrinter &printer, QWidget *parent);

    teachers::registers::Kind kind() const { return m_kind; }
    // The class list (every class, none chosen) and, on the hourly tab, the hour lists.
    void setLists(const QStringList &classes);
    // The lines the register refresh lists; the print waits for a period view again.
    void showLines(const QList<teachers::registers::Line> &lines);
    // The rate, amount or hours box, as the register refresh leaves it.
    void setValueText(const QString &text);
    // Back to new-line entry: no chosen line, the apply-to-all box unticked and covered. The edit-mode
    // box stays as it is.
    void forgetChosenLine();

signals:
    // The tab's cancel or the end of its popup: the page lists the teacher's lines again.
    void registersToRefresh();

private:
    void buildEntry(QWidget *entry);
    QWidget *buildPeriodBar();
    teachers::registers::Entry entry() const;
    teachers::registers::EditState editState() const;
    void lineClicked(int row, int column);
    void save();
    void remove();
    // Runs a save or a deletion and tells its outcome; a done one starts the popup.
    void write(const std::function<teachers::registers::Outcome(YearDatabase &, const teachers::registers::Teacher &)> &operation);
    void cancel();
    void popupEnded();
    void focusFor(teachers::registers::Outcome outcome);
    void viewPeriod();
    void print();
    void setApplyBoxOffered(bool offered);
    // Shows the rows of the grid from the lines.
    void fillGrid();

    AppContext &m_context;
    teachers::PageState &m_state;
    const teachers::registers::Kind m_kind;
    TeacherPrinter &m_printer;

    QDateEdit *m_date = nullptr;
    QComboBox *m_from = nullptr;
    QComboBox *m_to = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_class = nullptr;
    QLineEdit *m_value = nullptr;
    QLineEdit *m_bonus = nullptr;
    QLineEdit *m_arrears = nullptr;
    QCheckBox *m_editMode = nullptr;
    QCheckBox *m_applyToAll = nullptr;
    QLabel *m_applyCaption = nullptr;
    QStackedWidget *m_applyPlace = nullptr;
    QWidget *m_applyBox = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_bar = nullptr;
    ProgressRamp *m_ramp = nullptr;
    QDateEdit *m_periodFrom = nullptr;
    QDateEdit *m_periodTo = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_print = nullptr;
    QTableWidget *m_grid = nullptr;

    QList<teachers::registers::Line> m_lines;
    // The line chosen in the grid, and what the apply-to-all box would select.
    std::optional<qint64> m_chosen;
    std::optional<teachers::registers::Selection> m_selection;
};

} // namespace qalvor
