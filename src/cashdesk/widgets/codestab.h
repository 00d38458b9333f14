#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::cashdesk {

// The codes tab: the operation codes grid and the code entry with the picker mode. Its listing tells
// the other tabs' code pickers to refill.
class CodesTab : public QWidget {
    Q_OBJECT
public:
    CodesTab(AppContext &context, QWidget *hiddenPanel, QWidget *parent);

    // The category list and the bank operation list, afresh.
    void fillCategories();
    void fillBankOperations();
    // The grid and the mode box from the stored codes; the pickers refill.
    void listCodes();

private:
    void save();
    void cancel();
    void chooseRow(int row);
    void categoryChanged();
    void switchMode();
    void deleteCode();
    void finishPopup();
    void showModeCaption();

    AppContext &m_context;
    QTableWidget *m_grid;
    QLineEdit *m_code;
    QLineEdit *m_statement;
    QComboBox *m_category;
    QComboBox *m_bankType;
    QLabel *m_bankTypeLabel;
    QCheckBox *m_mode;
    QLabel *m_modeCaption;
    QLabel *m_editKey;
    ProgressRamp *m_popup;
};

} // namespace qalvor::cashdesk
