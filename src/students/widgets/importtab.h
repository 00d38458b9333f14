#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace qalvor {

class AppContext;

namespace students::studentimport {
struct ImportRow;
}

// The student import tab: prepares the import workbook and opens it in the spreadsheet program,
// shows what the office saved in it, checks it against the classes, the stored students and itself,
// and saves the students. Each step enables the next; "من جديد" starts over.
class ImportTab : public QWidget {
    Q_OBJECT
public:
    ImportTab(AppContext &context, QWidget *parent);

    // The class list the check compares with: every class, in the class table's order.
    void showClassList(const QStringList &classNames);
    // A class is being saved: the rows need a new check before they can be saved.
    void requireNewCheck();

private:
    void openSheet();
    void showSheet();
    void check();
    void save();
    void startAgain();

    void fillGrid(const QStringList &headings, const QList<students::studentimport::ImportRow> &rows);
    QStringList headings() const;
    QList<students::studentimport::ImportRow> gridRows() const;
    QStringList listedClasses() const;

    AppContext &m_context;
    QPushButton *m_open;
    QPushButton *m_show;
    QPushButton *m_check;
    QPushButton *m_save;
    QPushButton *m_startAgain;
    QLabel *m_total;
    QTableWidget *m_grid;
    QTableWidget *m_classes;
};

} // namespace qalvor
