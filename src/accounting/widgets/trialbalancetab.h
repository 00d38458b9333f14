#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;
class QTableWidget;

namespace qalvor {

class AppContext;

namespace accounting {
class StatementRowsModel;
struct TrialBalance;
} // namespace accounting

// The trial balance tab: the sums and the balances of the nine accounts above the ledger of the
// account chosen in its list.
class TrialBalanceTab : public QWidget {
    Q_OBJECT
public:
    // `from` and `to` are the top bar's period, which the ledger reads when an account is chosen.
    TrialBalanceTab(AppContext &context, QDateEdit *from, QDateEdit *to, QWidget *parent = nullptr);

    void showTrialBalance(const accounting::TrialBalance &balance);
    // Refills the account list, nothing chosen.
    void fillAccounts();

private:
    void showLedger();

    AppContext &m_context;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableWidget *m_sums;     // grd2
    QTableWidget *m_balances; // grd3
    QComboBox *m_accounts;    // Combo1
    accounting::StatementRowsModel *m_debit;  // grd4
    accounting::StatementRowsModel *m_credit; // grd5
    QLabel *m_state;          // Label25
};

} // namespace qalvor
