#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::ledger {
struct TypedCode;
}

namespace qalvor::administration {

class ReadFailures;

// The tab "بيانات الموظفين": the staff register at the right, the pay of the member chosen in its list
// at the left (payments, salary settlements, their history, totals and balance).
class StaffTab : public QWidget {
    Q_OBJECT
public:
    StaffTab(AppContext &context, ReadFailures &failures, QWidget *parent);

    // Each throws DatabaseError when it cannot read.
    void fillStaffList();
    void fillOperations();
    void fillMonths();
    // The staff pay as the page opens: no code, today's date, the payment chosen.
    void startPay();

private:
    QWidget *buildRegister();
    QWidget *buildPay();
    void clickStaffList(int row, int column);
    void saveMember();
    // The ramp after a save or deletion; at its end the success message, an empty form and the list
    // read afresh.
    void startRegisterPopup();
    void cancelMember();
    void clearMemberForm();
    void refillStaffList();
    void chooseMember(const QString &number, const QString &name);
    void showHistory();
    void chooseOperation();
    // Whether the code box's text names a code of the chosen operation. The box moves on only when the
    // user confirms it: the staff pay's code never takes the focus away while it is typed.
    ledger::TypedCode typedCode(const QString &text) const;
    void savePay();
    void finishPay();

    AppContext &m_context;
    ReadFailures &m_failures;
    QProgressBar *m_bar;
    ProgressRamp *m_registerRamp;
    ProgressRamp *m_payRamp;
    // Register
    QLineEdit *m_name;
    QLineEdit *m_phone;
    QLineEdit *m_job;
    QLabel *m_key;
    QTableWidget *m_grid;
    // Pay
    QLabel *m_member;
    QLabel *m_memberName;
    QComboBox *m_operation;
    QComboBox *m_month;
    QLabel *m_monthCaption;
    QComboBox *m_code;
    QLineEdit *m_amount;
    QDateEdit *m_date;
    QTableWidget *m_payments;
    QTableWidget *m_settlements;
    QLabel *m_paid;
    QLabel *m_settled;
    QLabel *m_balance;
};

} // namespace qalvor::administration
