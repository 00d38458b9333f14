#pragma once

#include <QWidget>

class QAbstractButton;
class QDateEdit;
class QLabel;
class QPushButton;
class QModelIndex;
class QTableView;
class QTableWidget;

namespace qalvor {
class AppContext;
class PrintWait;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::cashdesk {

class MovementLinesModel;

// The tab "حركة الصندوق": the cash lines of a period with the previous balance, the money in and out
// per account and the closing balance; a line can be taken back from its delete cell.
class MovementTab : public QWidget {
    Q_OBJECT
public:
    MovementTab(AppContext &context, QWidget *parent);

    QList<QAbstractButton *> printButtons() const;
    // The page's print wait, which the movement's print runs before its report opens.
    void setPrintWait(PrintWait *wait) { m_printWait = wait; }
    // Nothing to fill before the user asks for a period.
    void load() {}

private:
    void showPeriod(const QString &netCaption);
    void list();
    void cellClicked(const QModelIndex &index);
    void finishDeletion();
    void print();

    AppContext &m_context;
    QDateEdit *m_from;
    QDateEdit *m_to;
    MovementLinesModel *m_model;
    QTableView *m_lines;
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
};

} // namespace qalvor::cashdesk
