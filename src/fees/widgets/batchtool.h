#pragma once

#include "fees/batchimport.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qalvor {
class AppContext;

namespace fees {

class PaymentCorner;

// The batch account tool of the payment corner: imports a payments table into the pending lines and
// saves them as a receipt, student after student up to a last serial; and rebuilds the print row of a
// chosen receipt. Offered only to an administrator of a program started for maintenance.
class BatchTool : public QWidget {
    Q_OBJECT
public:
    BatchTool(AppContext &context, PaymentCorner &corner, QWidget *parent);

    void importPayments();
    void walk();
    void nextStudent();
    void receiptStep();
    void savePrintRow();

private:
    // Reads the payments table the office chooses; false when none was read.
    bool chooseTable();
    void importFor(const QString &serial);

    AppContext &m_context;
    PaymentCorner &m_corner;
    QLineEdit *m_last;
    QPushButton *m_savePrint;
    QLabel *m_date;
    QLabel *m_state;
    QList<ImportRow> m_rows;
};

} // namespace fees
} // namespace qalvor
