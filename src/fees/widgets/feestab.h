#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QTabWidget;

namespace qalvor {
class AppContext;
class PrintWait;

namespace fees {

class OwingPanel;
class PaymentCorner;
class ReceiptsPanel;

// The students' tab of the cash desk: the follow-up corner (students owing a month, receipts of a
// period) and the payment corner.
class FeesTab : public QWidget {
    Q_OBJECT
public:
    FeesTab(AppContext &context, QWidget *parent);

    // What the page's load fills.
    void load();
    void setPrintWait(PrintWait *wait);
    QList<QAbstractButton *> printButtons() const;

private:
    void clearFollowUp();

    QTabWidget *m_corners;
    QTabWidget *m_followUp;
    OwingPanel *m_owing;
    ReceiptsPanel *m_receipts;
    PaymentCorner *m_payment;
};

} // namespace fees
} // namespace qalvor
