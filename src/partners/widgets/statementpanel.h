#pragma once

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace qalvor {
class ExactNumber;
}

namespace qalvor::partners {

struct Figures;
struct Statement;

// The statement panel of the partners page: the period's eight figures along the top, the partner's
// share row and balance, his two ledgers with their totals, and the password setting along the bottom.
struct StatementPanel {
    QWidget *panel = nullptr;
    QList<QLabel *> figures; // in the order of Figures::inOrder
    QTableWidget *share = nullptr;    // grd9
    QTableWidget *receipts = nullptr; // grd17
    QTableWidget *payments = nullptr; // grd18
    QLabel *paymentsTotal = nullptr;  // Label14
    QLabel *receiptsTotal = nullptr;  // Label15
    QLabel *profitShare = nullptr;    // Label16
    QLabel *lossShare = nullptr;      // Label17
    QLabel *credit = nullptr;         // Label18
    QLabel *debit = nullptr;          // Label19
    QLabel *wording = nullptr;        // Label21
    QLabel *balance = nullptr;        // Label22
    QCheckBox *protect = nullptr;     // Check1
    QLineEdit *password = nullptr;    // Text5
    QLineEdit *repeat = nullptr;      // Text6
    QPushButton *save = nullptr;      // Command4
};

StatementPanel buildStatementPanel(QWidget *parent);

void showFigures(const StatementPanel &panel, const Figures &figures);
// Writes the partner's share row, ledgers, totals and balance.
void showStatement(const StatementPanel &panel, const Statement &statement);
// Takes the partner's figures away: every total at 0, no balance wording, the grids empty; the period's
// figures, the flag, the password boxes and the balance colour stay.
void clearStatement(const StatementPanel &panel);

} // namespace qalvor::partners
