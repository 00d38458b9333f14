#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;

namespace qalvor {
class AppContext;
class PrintWait;

namespace teacherpay {

class BalancesCorner;
class PayCorner;

// The teachers' tab of the cash desk: the pay corner and the follow-up corner.
class TeacherPayTab : public QWidget {
    Q_OBJECT
public:
    TeacherPayTab(AppContext &context, QWidget *parent);

    void load();
    void setPrintWait(PrintWait *wait);
    QList<QAbstractButton *> printButtons() const;

private:
    PayCorner *m_pay;
    BalancesCorner *m_balances;
};

} // namespace teacherpay
} // namespace qalvor
