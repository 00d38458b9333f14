#pragma once

#include "students/classlistprint.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace qalvor {

class AppContext;

// The list of one class's students on the one-student tab, with its print and export buttons.
class RosterPanel : public QWidget {
    Q_OBJECT
public:
    RosterPanel(AppContext &context, QWidget *parent);

    // Shows or hides the print and export buttons.
    void setButtonsVisible(bool visible);
    void setListVisible(bool visible);
    // Reads the list of the class again from the stored rows.
    void showClass(const QString &cla);

signals:
    // A student of the list was clicked: his serial, for opening his record.
    void studentChosen(const QString &serial);

private:
    void print();
    void cellClicked(int row);
    // "سحب مع رقم الهاتف" and "سحب مع الرقم الوطني": the class's identity list into its workbook.
    void exportList(QPushButton *button, bool withPhones);

    AppContext &m_context;
    QString m_class;
    // The rows the list shows, as they are printed.
    students::ClassListPrintRows m_shown;
    QTableWidget *m_grid;
    QPushButton *m_print;
    QPushButton *m_exportPhones;
    QPushButton *m_exportNationalNumbers;
};

} // namespace qalvor
