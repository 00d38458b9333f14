#pragma once

#include "students/classmarks.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qalvor {

class AppContext;
class PrintWait;

// The class marks page of the class tab: a subject of the chosen class, every student's marks in it,
// a mark typed by clicking its cell, and the subject's results sheet.
class ClassMarksTab : public QWidget {
    Q_OBJECT
public:
    // `printBar` is the bar of the page's print wait.
    ClassMarksTab(AppContext &context, QProgressBar *printBar, QWidget *parent);

    // A class is chosen: its subjects are listed, none chosen, the grid empty.
    void showClass(const QString &cla);
    // The class tab is entered again: the grid empty.
    void reset();
    // Fills and opens the report cards of every student of the class: the year's (semester 0) or
    // semester 1's or 2's.
    void printClassCards(int semester);

private:
    void subjectChosen();
    void showResults();
    void cellClicked(int row, int column);
    void headerClicked(int column);
    void print();
    // Opens the class's results ordered by rank.
    void showAverages();
    void clearGrid();
    void showRows();
    void showRow(int row);

    AppContext &m_context;
    QString m_class;
    QString m_coefficient;
    bool m_listed = false;
    QList<students::ClassMarksRow> m_rows;
    QComboBox *m_subject;
    QLineEdit *m_teacher;
    QPushButton *m_show;
    QPushButton *m_print;
    QCheckBox *m_cardDate;
    QCheckBox *m_cardRank;
    QPushButton *m_cards;
    QPushButton *m_averages;
    QTableWidget *m_grid;
    PrintWait *m_wait;
};

} // namespace qalvor
