#pragma once

#include <QWidget>

#include <functional>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::cashdesk {

class PrintWait;

// The tab "حركة الصندوق": the cash lines of a period with the previous balance, the money in and out
// per account and the closing balance; a line can be taken back from its delete cell.
class MovementTab : public QWidget {
    Q_OBJECT
public:
    MovementTab(AppContext &context, QWidget *parent);

    QPushButton *printButton() const { return m_print; }
    // The print wait the movement's print runs, and how the page opens a report once it is over.
    void setPrinting(PrintWait *wait, std::function<void(const QString &report)> open);

private:
    void showPeriod(const QString &netCaption);
    void list();
    void cellClicked(int row, int column);
    void finishDeletion();
    void print();

    AppContext &m_context;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableWidget *m_lines;
    QTableWidget *m_totals;
    QLabel *m_previous;
    QLabel *m_in;
    QLabel *m_out;
    QLabel *m_netCaption;
    QLabel *m_net;
    QLabel *m_closing;
    QPushButton *m_print;
    ProgressRamp *m_refresh;
    PrintWait *m_printWait = nullptr;
    std::function<void(const QString &)> m_openReport;
};

} // namespace qalvor::cashdesk
