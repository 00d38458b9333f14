#pragma once

#include "partnercash/partneraccount.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class PrintWait;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::partnercash {

// The tab "حساب الشركاء" of the cash desk: the partners of the register, the chosen partner's
// movements with the cash box over all dates or a period with their totals and balance, a movement
// recorded or taken back from its delete cell, and the printed account.
class PartnerCashTab : public QWidget {
    Q_OBJECT
public:
    PartnerCashTab(AppContext &context, QWidget *parent);

    void load();
    void setPrintWait(PrintWait *wait) { m_printWait = wait; }
    QList<QAbstractButton *> printButtons() const;

private:
    void choosePartner(int row);
    void fillPayers();
    void save();
    void refresh();
    void showPeriod();
    void print();
    void deleteFrom(QTableWidget *grid, int row, int column);
    void finishOperation();
    void listAllDates();
    void showAccount(const PartnerAccount &account);

    AppContext &m_context;
    QTableWidget *m_partners;
    QLabel *m_number;
    QLabel *m_name;
    QLabel *m_phone;
    QComboBox *m_code;
    QLineEdit *m_amount;
    QComboBox *m_payer;
    QLabel *m_receiver;
    QDateEdit *m_date;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableWidget *m_received;
    QTableWidget *m_paidIn;
    QLabel *m_paidSum;
    QLabel *m_receivedSum;
    QLabel *m_balanceWord;
    QLabel *m_balance;
    QPushButton *m_print;
    QProgressBar *m_bar;
    ProgressRamp *m_success;
    PrintWait *m_printWait = nullptr;
    QList<PartnerContact> m_contacts;
    PartnerAccount m_account;
};

} // namespace qalvor::partnercash
