#pragma once

#include <QWidget>

class QLabel;
class QTabWidget;

namespace qalvor {

namespace classes {
struct StudentUpkeep;
}

class AppContext;
class ClassRegisterPanel;
class SubjectsPanel;
class TimetableTab;

// The classes page: student import, weekly timetable, subjects and class register on four tabs,
// with the institution's name and the school year in large letters beside the subjects and the
// class register. Opens on the class register.
class ClassesPage : public QWidget {
    Q_OBJECT
public:
    ClassesPage(AppContext &context, const classes::StudentUpkeep &upkeep, QWidget *parent = nullptr);

    // The student import tab, which the students area builds; it goes first and is told the classes.
    void addImportTab(QWidget *tab, const QString &title);

signals:
    // A class name was given in the register: an import checked before must be checked again.
    void classNameGiven();
    // The page's lists of classes were refilled from the class table.
    void classNamesRead(const QStringList &names);

private:
    // Rebuilds every list of classes on the page from the class table.
    void refillClassLists();
    // Reads the institution's name and the school year into the headings, and the active classes
    // into the subjects tab's class list.
    void refreshHeadings();

    AppContext &m_context;
    // The strip comes first, so that Tab reaches its tab bar before the panels in it.
    QTabWidget *m_tabs;
    ClassRegisterPanel *m_register;
    SubjectsPanel *m_subjects;
    TimetableTab *m_timetable;
    QList<QLabel *> m_institutionLabels;
    QList<QLabel *> m_yearLabels;
};

} // namespace qalvor
