#pragma once

#include "teacherpay/teacherfollowup.h"

#include <QWidget>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class PrintWait;

namespace teacherpay {

// "ركن المتابعة": every teacher's due, paid and balance over a period, and its print.
class BalancesCorner : public QWidget {
    Q_OBJECT
public:
    BalancesCorner(AppContext &context, QWidget *parent);

    void setPrintWait(PrintWait *wait) { m_printWait = wait; }
    QPushButton *printButton() const { return m_print; }
    // Empties the grid, headers too, until the next showing.
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();
    void print();

    AppContext &m_context;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableWidget *m_grid;
    QPushButton *m_print;
    PrintWait *m_printWait = nullptr;
    QList<Balance> m_balances;
};

} // namespace teacherpay
} // namespace qalvor
