#pragma once

#include <QList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qalvor {

class AppContext;

// The receipt checks tab of the accounting page: a paid receipt looked up and judged against its paper
// copy, the checks typed straight from paper receipts, and the receipts paid in a period listed beside
// the checks of that period, where a check's number or amount can be corrected.
class ReceiptChecksTab : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptChecksTab(AppContext &context, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUp();
    void judge(const QString &verdict);
    void confirmNote();
    // Checks the receipt box and the receipt shown before a verdict.
    bool receiptShown();
    void quickEntry();
    void list();
    void correct(int row, int column);
    void clearReceipt();
    void addVerified(qint64 aut, const QString &rec, const QString &text);

    AppContext &m_context;
    QLineEdit *m_receipt; // Text1
    QLineEdit *m_note;    // Text2
    QList<QLabel *> m_details; // Label30, Label53 to Label58
    QString m_paidOn;          // the shown receipt's stored date, which Label58 shows as on paper
    QDateEdit *m_from;    // DT21
    QDateEdit *m_to;      // DT22
    QTableWidget *m_paid;     // grd10
    QTableWidget *m_verified; // grd11
};

} // namespace qalvor
