#pragma once

#include "accounting/widgets/revenueview.h"
#include "core/exactnumber.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;

namespace qalvor {

class AppContext;

namespace accounting {
struct FrameStart;
struct RevenueRequest;
}

// The class revenue tab of the accounting page: four views of the class revenue, every class or one,
// over the year or in one month, each with its grid, figures and bar chart.
class ClassRevenueTab : public QWidget {
    Q_OBJECT
public:
    // `from` and `to` are the page period; every view splits the remainders at the institution percent
    // the page read when it opened.
    ClassRevenueTab(AppContext &context, const accounting::FrameStart &start, QDateEdit *from, QDateEdit *to,
                    QWidget *parent = nullptr);

private:
    void showAllOverYear();
    void chooseMonthOfAll();
    void showAllInMonth();
    void showClassOverMonths();
    void showClassInMonth();
    // Runs one view's computation; a storage failure is told and leaves the view as it was.
    void show(const accounting::RevenueView &view, const accounting::RevenueRequest &request, bool withExpenses);

    AppContext &m_context;
    QDateEdit *m_from;
    QDateEdit *m_to;
    ExactNumber m_percent;
    QTabWidget *m_views;
    // The views in the order of their tabs.
    QList<accounting::RevenueView> m_view;
    QComboBox *m_monthOfAll;      // Combo6
    QComboBox *m_oneClass;        // Combo7
    QComboBox *m_classOfMonth;    // Combo3
    QComboBox *m_monthOfClass;    // Combo5
    // The one-month view's hidden period and month number, set by the month chosen.
    QDateEdit *m_monthFrom; // DT11
    QDateEdit *m_monthTo;   // DT12
    QLabel *m_monthNumber;  // Label38
    int m_firstYear;
    int m_secondYear;
};

} // namespace qalvor
