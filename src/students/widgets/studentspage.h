#pragma once

#include "students/studentspagestate.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QTabWidget;

namespace qalvor {

class AbsencesPanel;
class AppContext;
class EnrolmentPanel;
class ClassMarksTab;
class EntryCardsPanel;
class MarksPanel;
class RecordPanel;
class RosterPanel;

// The students page: the general search, one class's work and one student's work on three tabs.
// Opens on the one-student tab, where a class is chosen for its list, a student opened by serial or
// a new student enrolled.
class StudentsPage : public QWidget {
    Q_OBJECT
public:
    StudentsPage(AppContext &context, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSearchTab(QWidget *page);
    void buildClassTab(QWidget *page);
    // The class marks and entry-card panels of the class tab, once.
    void buildClassPanels();
    void buildOneStudentTab(QWidget *page);
    QWidget *buildStudentTabs(QWidget *page);
    // The absences, marks and record panels of the student's tabs, once.
    void buildStudentPanels();

    // Refills every class box of the page with the active classes; none stays chosen.
    void refillClassBoxes();
    // Refills the sex boxes.
    void refillSexBoxes();
    void tabChosen(int index);
    // The class tab is entered: its class box is read again and its strip waits for a class.
    void resetClassTab();
    void classTabClassChosen();
    // The one-student tab's class box: the list of the class chosen.
    void listClassChosen();
    // The new-student panel opens on a fresh student with every class box read again.
    void startNewStudent();
    // Any change of the serial box closes the student's view.
    void closeStudentView();
    // Opens the student whose serial the serial box holds, on the record tab.
    void openStudent();

    AppContext &m_context;
    students::StudentsPageState m_state;
    QTabWidget *m_pageTabs;
    QTabWidget *m_classTabs = nullptr;
    QProgressBar *m_printWait = nullptr;
    QComboBox *m_classTabClass = nullptr;
    QComboBox *m_listClass = nullptr;
    QLineEdit *m_serial = nullptr;
    QWidget *m_newStudent = nullptr;
    QWidget *m_studentPanel = nullptr;
    RosterPanel *m_roster = nullptr;
    EnrolmentPanel *m_enrolment = nullptr;
    AbsencesPanel *m_absences = nullptr;
    EntryCardsPanel *m_entryCards = nullptr;
    ClassMarksTab *m_classMarks = nullptr;
    RecordPanel *m_record = nullptr;
    MarksPanel *m_marks = nullptr;
    QTabWidget *m_studentTabs = nullptr;
    // The active classes as the class boxes were last filled, for the record panel built later.
    QStringList m_classNames;
};

} // namespace qalvor
