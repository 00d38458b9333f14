#pragma once

#include "expenses/expenseledger.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qalvor {
class AppContext;
class PrintWait;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::expenses {

class ExpenseLinesModel;

// The tab "حساب المصروفات" of the cash desk: an expense recorded under a code of its category, the
// history of the year or of a period with its total, its print, and an expense taken back from the
// delete cell of its row.
class ExpensesTab : public QWidget {
    Q_OBJECT
public:
    ExpensesTab(AppContext &context, QWidget *parent);

    void load();
    void setPrintWait(PrintWait *wait) { m_printWait = wait; }
    QList<QAbstractButton *> printButtons() const;

private:
    void save();
    void showPeriod();
    void print();
    void cellClicked(int row, int column);
    void finishOperation();
    void showListing(const ExpenseListing &listing);
    void listAll();

    AppContext &m_context;
    QComboBox *m_code;
    QLineEdit *m_statement;
    QDateEdit *m_date;
    QLineEdit *m_amount;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableView *m_grid;
    ExpenseLinesModel *m_lines;
    QLabel *m_total;
    QPushButton *m_print;
    ProgressRamp *m_success;
    PrintWait *m_printWait = nullptr;
    ExpenseListing m_listing;
};

} // namespace qalvor::expenses
