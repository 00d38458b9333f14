#pragma once

#include "years/newyear.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;

namespace qalvor::years {

// The balance sheet's new-year panel: the past year, the new year chosen from the calendar with its
// first and last day, and the confirmation that opens it. The accounting page opens it from its
// new-year button with the figures its balance sheet shows, and gives the carried balances, computed
// over the whole past year at confirmation.
class NewYearPanel : public QWidget {
public:
    NewYearPanel(AppContext &context, BalancesSource balances, std::function<void()> opened, QWidget *parent);

    // Hides the panel, asks about the balances still open, then fills and shows it; false when the
    // office answered No.
    bool start(const OpenBalances &figures);

private:
    void fillYears();
    void chooseYear();
    void confirm();

    AppContext &m_context;
    BalancesSource m_balances;
    std::function<void()> m_opened;
    QLabel *m_pastYear;
    QComboBox *m_newYear;
    QDateEdit *m_firstDay;
    QDateEdit *m_lastDay;
    QLabel *m_wait;
    QString m_expected;
};

} // namespace qalvor::years
