#pragma once

#include "teacherpay/teacherdues.h"
#include "teacherpay/teacherpayments.h"

#include <QWidget>

#include <optional>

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
class YearDatabase;

namespace teacherpay {

// "ركن الدفع": finding a teacher by serial or phone, his dues for the year with the percentage details,
// his payments with the final balance, paying him, taking a payment back, and the prints of the
// payments and of the percentage details.
class PayCorner : public QWidget {
    Q_OBJECT
public:
    PayCorner(AppContext &context, QWidget *parent);

    // The institution's percent, as the page's load reads it.
    void load();
    void setPrintWait(PrintWait *wait) { m_printWait = wait; }
    QList<QAbstractButton *> printButtons() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reset();
    using Finder = std::optional<FoundTeacher> (*)(YearDatabase &, const QString &);
    // Looks the teacher up by what the box holds, on Enter.
    void lookUp(QLineEdit *box, const QString &notFound, Finder find);
    void showAccount();
    void showDues();
    void listAll();
    void listPeriod();
    void showPayments(const QList<Payment> &payments);
    void monthTotal(int row, int column);
    void pay();
    void cancel();
    void reverse(int row, int column);
    void finishOperation();
    void printPayments();
    void printPercentage();

    AppContext &m_context;
    QLineEdit *m_serial;
    QLineEdit *m_phone;
    QLabel *m_name;
    QLabel *m_phoneShown;
    QLabel *m_serialFound;
    QWidget *m_panel;
    QLabel *m_hourly;
    QLabel *m_monthly;
    QLabel *m_percentage;
    QLabel *m_total;
    // The institution percent the dues are counted at, read when the page loads; Label18 shows it.
    ExactNumber m_institutionPercent;
    QLabel *m_percent;
    QTableWidget *m_details;
    QLineEdit *m_amount;
    QDateEdit *m_payDate;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableWidget *m_payments;
    QLabel *m_paid;
    QLabel *m_final;
    QComboBox *m_code;
    QPushButton *m_printPayments;
    QPushButton *m_printPercentage;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    PrintWait *m_printWait = nullptr;

    Dues m_dues;
    QList<Payment> m_shown;
};

} // namespace teacherpay
} // namespace qalvor
