#pragma once

#include "fees/accountstorage.h"
#include "fees/feesaccount.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;

namespace fees {

// "ركن الدفع": finding the student by serial or phone, his account (months and fees, lines already
// saved, debts), the payment being put together, its save as one receipt, the receipt's print and the
// account history sheet.
class PaymentCorner : public QWidget {
    Q_OBJECT
public:
    PaymentCorner(AppContext &context, QWidget *parent);

    // The student shown, if a lookup found one since the boxes last changed.
    const std::optional<FoundStudent> &student() const { return m_student; }
    const QList<PendingLine> &pendingLines() const { return m_pending; }

    void lookUpSerial();
    void showAccount();
    // Books the pending lines as one receipt; after the commit the success popup shows the account
    // anew, or, for a walk over many students, the account is shown at once without the popup.
    enum class AfterSave { Popup, ShowAtOnce };
    void save(AfterSave after = AfterSave::Popup);

    // What the batch tool drives.
    QLineEdit *serialBox() const { return m_serial; }
    QString registrationFee() const;
    QString monthlyFee() const;
    QDate paymentDate() const;
    QString chosenReceipt() const;
    const QList<AccountLine> &accountLines() const { return m_lines; }
    void chooseState(const QString &state);
    void putPending(const QList<PendingLine> &lines);
    // Shows one receipt's lines in the lines grid with their sums in the totals.
    void showReceiptLines(const QList<AccountLine> &lines, const std::optional<std::pair<QString, QString>> &classFees);
    void showLabels(const PendingTotals &sums);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearShown();
    void searchPhone();
    void choosePhoneHit(int row);
    void stateChosen();
    void buildMonths();
    void showPending(bool blankTotals = false);
    void showDone();
    void addMonth(int row);
    void removeLine(int row);
    void payAll();
    void clearAll();
    void refresh();
    void printReceipt();
    void exportHistory();
    void trimFees();
    void focusOn(int focus);
    void finishSave();

    AppContext &m_context;
    QLineEdit *m_phone;
    QLineEdit *m_serial;
    QTableWidget *m_found;
    QTableWidget *m_phoneHits;
    QWidget *m_panel;
    QComboBox *m_state;
    QLineEdit *m_registrationFee;
    QLineEdit *m_monthlyFee;
    QDateEdit *m_paymentDate;
    QTableWidget *m_months;
    QTableWidget *m_pendingGrid;
    QTableWidget *m_done;
    QTableWidget *m_debts;
    QPushButton *m_payAll;
    QPushButton *m_clearAll;
    QLabel *m_paid;
    QLabel *m_remaining;
    QLabel *m_paidMonths;
    QLineEdit *m_receipt;
    QPushButton *m_save;
    QComboBox *m_receipts;
    QCheckBox *m_withCopy;
    QLineEdit *m_remark;
    QPushButton *m_history;
    QProgressBar *m_saveBar;
    ProgressRamp *m_saveRamp;
    QComboBox *m_code;

    std::optional<FoundStudent> m_student;
    QList<FeeLine> m_grid;
    QList<AccountLine> m_lines;
    QList<PendingLine> m_pending;
};

} // namespace fees
} // namespace qalvor
