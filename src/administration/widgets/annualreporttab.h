#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::administration {

// The tab "التقرير السنوي العام": the pass and expulsion marks with the button that writes every
// student's decision and shows "Tdecision", and one class's averages in a grid with its export.
class AnnualReportTab : public QWidget {
    Q_OBJECT
public:
    AnnualReportTab(AppContext &context, QWidget *parent);

    // Fills the class list. Throws DatabaseError.
    void fillClasses();

private:
    void showClass();
    void clearGrid();
    void exportClass();
    void writeDecisions();

    AppContext &m_context;
    QLineEdit *m_pass;
    QLineEdit *m_expel;
    QComboBox *m_classes;
    QTableWidget *m_grid;
    QPushButton *m_export;
};

} // namespace qalvor::administration
