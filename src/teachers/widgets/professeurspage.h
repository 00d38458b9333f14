#pragma once

#include "teachers/widgets/teacherspagestate.h"

#include <QWidget>

class QLineEdit;
class QTabWidget;

namespace qalvor {

class AppContext;
class NewTeacherPanel;
class RegistersPanel;
class TeacherListPanel;
class TeacherRecordPanel;

// The teachers page: a teacher opened by his serial or from the list of teachers, a new teacher
// added, the opened teacher's record and registers on two tabs.
class ProfesseursPage : public QWidget {
    Q_OBJECT
public:
    explicit ProfesseursPage(AppContext &context, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Any change of the serial box, and a click in it, hides every panel but the top bar.
    void hidePanels();
    // Opens the active teacher of the typed serial on the record tab.
    void openTeacher();
    void listTeachers();
    void addTeacher();

    AppContext &m_context;
    teachers::PageState m_state;
    QLineEdit *m_serialBox;
    NewTeacherPanel *m_newTeacher;
    QWidget *m_teacherPlace;
    QTabWidget *m_teacherTabs;
    TeacherListPanel *m_list;
    RegistersPanel *m_registers;
    TeacherRecordPanel *m_record;
};

} // namespace qalvor
