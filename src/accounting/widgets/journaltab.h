#pragma once

#include <QWidget>

class QDateEdit;
class QTableView;

namespace qalvor {

class AppContext;

namespace accounting {
class JournalLinesModel;
struct JournalListing;
} // namespace accounting

// The general journal tab: the lines of a period and their totals. The top bar's statements fill the
// same grid for their own period; the grid shows whichever listing ran last.
class JournalTab : public QWidget {
    Q_OBJECT
public:
    JournalTab(AppContext &context, const QDate &today, QWidget *parent = nullptr);

    void showListing(accounting::JournalListing listing);
    QTableView *grid() const { return m_grid; }

private:
    void listPeriod();

    AppContext &m_context;
    QDateEdit *m_from; // DT23
    QDateEdit *m_to;   // DT24
    QTableView *m_grid;
    accounting::JournalLinesModel *m_lines;
};

} // namespace qalvor
