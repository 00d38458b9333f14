#pragma once

#include "fees/owingstorage.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class PrintWait;

namespace fees {

// "المستحقات على التلاميذ": the students of a class beside those of them who have no line for a month,
// and the print of the second list.
class OwingPanel : public QWidget {
    Q_OBJECT
public:
    OwingPanel(AppContext &context, QWidget *parent);

    // The page's one print wait, shared with its other print buttons.
    void setPrintWait(PrintWait *wait) { m_printWait = wait; }
    QPushButton *printButton() const { return m_print; }
    // Fills the class and month lists, nothing chosen.
    void load();
    void clearLists();

private:
    void show();
    void print();

    AppContext &m_context;
    QComboBox *m_class;
    QComboBox *m_month;
    QTableWidget *m_students;
    QTableWidget *m_owing;
    QPushButton *m_print;
    PrintWait *m_printWait = nullptr;
    OwingLists m_lists;
};

} // namespace fees
} // namespace qalvor
