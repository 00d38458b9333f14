#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace qalvor {

namespace accounting {
struct IncomeStatement;
struct StatementSummary;
} // namespace accounting

// The income statement tab: the band of eight figures over the class summary, or over the four
// detail grids with the partners' shares; ">" and "<" switch between the two panels.
class IncomeStatementTab : public QWidget {
    Q_OBJECT
public:
    // `percent` is the institution percent as the page read it.
    IncomeStatementTab(const QString &percent, QWidget *parent = nullptr);

    // The hidden label that keeps the institution percent.
    QLabel *percentLabel() const { return m_percent; }
    void showIncome(const accounting::IncomeStatement &income);
    void showSummary(const accounting::StatementSummary &summary);

private:
    QLabel *m_percent; // Label2
    QTableWidget *m_summary; // grd14
    QTableWidget *m_receipts; // grd6
    QTableWidget *m_dues;     // grd7
    QTableWidget *m_expenses; // grd8
    QTableWidget *m_partners; // grd9
    QList<QLabel *> m_figures;
};

} // namespace qalvor
