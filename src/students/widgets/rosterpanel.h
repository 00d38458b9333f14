#pragma once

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

private:
    AppContext &m_context;
    QTableWidget *m_grid;
    QPushButton *m_print;
    QPushButton *m_exportPhones;
    QPushButton *m_exportNationalNumbers;
};

} // namespace qalvor
