#pragma once

#include <QWidget>

class QLabel;

namespace qalvor {

class AppContext;
class ClassRegisterPanel;
class ImportTab;
class SubjectsPanel;
class TimetableTab;

// The classes page: student import, weekly timetable, subjects and class register on four tabs,
// with the institution's name and the school year in large letters beside the subjects and the
// class register. Opens on the class register.
class ClassesPage : public QWidget {
    Q_OBJECT
public:
    ClassesPage(AppContext &context, QWidget *parent = nullptr);

private:
    // Rebuilds every list of classes on the page from the class table.
    void refillClassLists();
    // Reads the institution's name and the school year into the headings, and the active classes
    // into the subjects tab's class list.
    void refreshHeadings();

    AppContext &m_context;
    ClassRegisterPanel *m_register;
    SubjectsPanel *m_subjects;
    ImportTab *m_import;
    TimetableTab *m_timetable;
    QList<QLabel *> m_institutionLabels;
    QList<QLabel *> m_yearLabels;
};

} // namespace qalvor
