#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::administration {

class ReadFailures;

// The tab "بيانات الموظفين": the staff list and the lists of the staff pay, shown for reading.
class StaffTab : public QWidget {
    Q_OBJECT
public:
    StaffTab(AppContext &context, ReadFailures &failures, QWidget *parent);

    // Each throws DatabaseError when it cannot read.
    void fillStaffList();
    void fillOperations();
    void fillMonths();
    // The staff pay as the page opens: no code, today's date, the payment chosen.
    void startPay();

private:
    void chooseOperation();

    AppContext &m_context;
    ReadFailures &m_failures;
    QTableWidget *m_grid;
    QComboBox *m_operation;
    QComboBox *m_month;
    QLabel *m_monthCaption;
    QComboBox *m_code;
    QDateEdit *m_date;
};

} // namespace qalvor::administration
