#pragma once

#include "fees/receiptlist.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;

namespace fees {

// "دفع الأوصال": the receipts of a range of days in three lists by the state written on them, their
// counts and money total, the receipt list file, and a click on a receipt to show or delete it.
class ReceiptsPanel : public QWidget {
    Q_OBJECT
public:
    ReceiptsPanel(AppContext &context, QWidget *parent);

    void clearLists();
    // Lists the receipts of the range the pickers show.
    void list();

private:
    void exportList();
    void clicked(QTableWidget *grid, int row, int column);
    void remove(const ListedReceipt &receipt, bool complete);
    void finishDeletion();

    AppContext &m_context;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QLabel *m_total;
    QLabel *m_completeCount;
    QLabel *m_exemptCount;
    QLabel *m_withdrawnCount;
    QTableWidget *m_complete;
    QTableWidget *m_exempt;
    QTableWidget *m_withdrawn;
    ProgressRamp *m_deletionRamp;
    PeriodReceipts m_receipts;
};

} // namespace fees
} // namespace qalvor
