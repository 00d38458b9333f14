#pragma once

#include <QWidget>

class QLabel;
class QTableView;
class QTableWidget;

namespace qalvor {

class AppContext;
class ExactNumber;

namespace accounting {
class DetailRowsModel;
struct IncomeStatement;
struct StatementSummary;
} // namespace accounting

// The income statement tab: the band of eight figures over the class summary, or over the four
// detail grids with the partners' shares; ">" and "<" switch between the two panels.
class IncomeStatementTab : public QWidget {
    Q_OBJECT
public:
    // `percent` is the institution percent the page read when it opened; a hidden label keeps it.
    IncomeStatementTab(AppContext &context, const ExactNumber &percent, QWidget *parent = nullptr);

    void showIncome(const accounting::IncomeStatement &income);
    void showSummary(const accounting::StatementSummary &summary);

private:
    // A long detail grid over its model, whose rows are read when shown.
    QTableView *detailGrid(const QString &name, accounting::DetailRowsModel *rows, QWidget *parent);

    AppContext &m_context;
    QTableWidget *m_summary; // grd14
    accounting::DetailRowsModel *m_receipts; // grd6
    accounting::DetailRowsModel *m_dues;     // grd7
    accounting::DetailRowsModel *m_expenses; // grd8
    QTableWidget *m_partners; // grd9
    QList<QLabel *> m_figures;
};

} // namespace qalvor
