#pragma once

#include "core/exactnumber.h"
#include "partners/widgets/statementpanel.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qalvor::accounting {
struct Period;
}

namespace qalvor::partners {
struct MonthAccount;
}

namespace qalvor {

class AppContext;

// The partners page: the profit account of a school month or of ticked months, the partners of the
// period and a chosen partner's statement, which his password screens when he protects it.
class PartenairesPage : public QWidget {
    Q_OBJECT
public:
    explicit PartenairesPage(AppContext &context, QWidget *parent = nullptr);

private:
    QWidget *buildMonthTab();
    QWidget *buildYearTab();
    QWidget *buildStatementArea();
    void fillPartnerLists();
    void chooseMonth();
    void computeMonth();
    // The month's class rows, its partners and the button to its classes.
    void showMonthRows(const partners::MonthAccount &account);
    // The month's year and period, kept beside the month chosen.
    void showMonthChosen(int month, const accounting::Period &period);
    // The month tab as the month's own account leaves it: the month chosen with its year and period.
    void standOnMonth(const partners::MonthAccount &account);
    void computeYear();
    void tick();
    void choosePartner(QTableWidget *list, int row);
    // Fills the chosen partner's statement and, from the yearly list, the shares of the yearly table.
    void fillStatement();
    void enterPassword();
    void savePassword();
    // Screens the statement, or lifts the screen.
    void setMasked(bool masked);
    // Shows the accounts panel asked for last, else the screen or the statement.
    void showLayer();
    // The page's reset: the figures and the statement emptied, the month's list and the accounts
    // panels hidden; the chosen partner must be chosen again.
    void reset();

    AppContext &m_context;
    QTabWidget *m_tabs = nullptr;
    // Month tab
    QComboBox *m_month = nullptr;       // Combo1
    QLineEdit *m_year = nullptr;        // Text2
    QPushButton *m_computeMonth = nullptr; // Command15
    QTableWidget *m_monthList = nullptr;   // grd16
    QPushButton *m_showClasses = nullptr;  // Command2
    // Year tab
    std::array<QCheckBox *, 12> m_ticks{}; // Check31(0) to Check31(11), October first
    QPushButton *m_computeYear = nullptr;  // Command3
    QProgressBar *m_progress = nullptr;    // ProgressBar1
    QTableWidget *m_yearList = nullptr;    // grd15
    QPushButton *m_showYear = nullptr;     // Command5
    // Statement
    QLabel *m_name = nullptr;     // Label10
    QLabel *m_phone = nullptr;    // Label23
    QLineEdit *m_entry = nullptr; // Text1
    QStackedWidget *m_layers = nullptr;
    partners::StatementPanel m_panel;
    QWidget *m_mask = nullptr;        // Picture5
    QWidget *m_classPanel = nullptr;  // Picture3
    QTableWidget *m_classes = nullptr; // grd13
    QWidget *m_yearPanel = nullptr;   // Picture8
    QTableWidget *m_yearTable = nullptr; // grd14
    // Hidden values
    QDateEdit *m_schoolFrom = nullptr; // DT1
    QDateEdit *m_schoolTo = nullptr;   // DT2
    QLineEdit *m_firstYear = nullptr;  // Text3
    QLineEdit *m_secondYear = nullptr; // Text4
    QDateEdit *m_monthFrom = nullptr;  // DT11
    QDateEdit *m_monthTo = nullptr;    // DT12
    QLabel *m_monthNumber = nullptr;   // Label27
    // The institution percent read when the page opened, the one its hidden label Label3 shows.
    ExactNumber m_institutionPercent;
    QLabel *m_partner = nullptr;       // Label13
    QLabel *m_partnerPercent = nullptr; // Label29
    // The list the partner was chosen in: the yearly one takes the school year as the period.
    bool m_fromYearList = false;
    // The chosen partner's password was given since he was chosen.
    bool m_unlocked = false;
    bool m_masked = true;
    bool m_classesShown = false; // Picture3 asked for
    bool m_yearShown = false;    // Picture8 asked for
};

} // namespace qalvor
