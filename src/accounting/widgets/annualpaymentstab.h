#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qalvor {

class AppContext;

// The annual payments tab of the accounting page: a class's payment sheet for the monthly fee and the
// number of months chosen, and its export to a spreadsheet.
class AnnualPaymentsTab : public QWidget {
    Q_OBJECT
public:
    AnnualPaymentsTab(AppContext &context, const QStringList &classes, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseClass();
    void build();
    void exportSheet();
    // Empties the sheet, so that a sheet on screen always matches the choices above it.
    void clearSheet();
    void showMonths();
    bool inputsChosen();

    AppContext &m_context;
    QComboBox *m_class;      // Combo2
    QLineEdit *m_fee;        // Text5
    QComboBox *m_months;     // Combo4
    QCheckBox *m_showMonths; // Check2
    QPushButton *m_build;    // Command5
    QPushButton *m_export;   // Command2
    QTableWidget *m_sheet;   // grd13
    QList<QStringList> m_rows;
};

} // namespace qalvor
