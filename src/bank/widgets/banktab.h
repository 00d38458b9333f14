#pragma once

#include "bank/bankhistory.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class PrintWait;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::bank {

// The tab "حساب البنك" of the cash desk: a withdrawal, a deposit or a capital contribution booked from
// the chosen code, the bank's history with its totals and balance, its printed list, and the deletion
// of an operation from its row.
class BankTab : public QWidget {
    Q_OBJECT
public:
    BankTab(AppContext &context, QWidget *parent);

    // What the page's load fills: the whole history.
    void load();
    void setPrintWait(PrintWait *wait) { m_printWait = wait; }
    QList<QAbstractButton *> printButtons() const;

protected:
    // Enter or Space on a "حذف" cell deletes as a click does, for the keyboard.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *entryStrip(QPushButton **save);
    QWidget *historyPanel(QPushButton **showButton);
    void save();
    void finishOperation();
    void showPeriod();
    void show(const std::optional<Period> &period);
    void cellClicked(QTableWidget *grid, int row, int column);
    void dropRow(QTableWidget *grid, int row);
    void print();
    void setPrintable(bool printable);

    AppContext &m_context;
    QComboBox *m_code;
    QComboBox *m_type;
    QLineEdit *m_statement;
    QLineEdit *m_amount;
    QDateEdit *m_date;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableWidget *m_withdrawals;
    QTableWidget *m_deposits;
    QLabel *m_deposited;
    QLabel *m_withdrawn;
    QLabel *m_balance;
    QWidget *m_printHolder;
    QPushButton *m_print;
    ProgressRamp *m_popup;
    PrintWait *m_printWait = nullptr;
    BankHistory m_shown;
};

} // namespace qalvor::bank
