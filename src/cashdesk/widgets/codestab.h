#pragma once

#include <QMap>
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

// The codes tab: the operation codes grid and the code entry with the picker mode. Its listing also
// fills the code pickers of the other tabs, handed to it by the page.
class CodesTab : public QWidget {
    Q_OBJECT
public:
    CodesTab(AppContext &context, QWidget *hiddenPanel, QWidget *parent);

    // The category list and the two bank operation lists, afresh.
    void fillCategories();
    void fillBankOperations();
    // The grid, the mode box and the pickers from the stored codes.
    void listCodes();

    // The pickers that the listing fills, by category.
    void setPicker(const QString &category, QComboBox *picker);
    QComboBox *hiddenBankType() const { return m_hiddenBankType; }

signals:
    // The pickers were refilled from the stored codes.
    void pickersRefilled();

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
    QComboBox *m_hiddenBankType;
    ProgressRamp *m_popup;
    QMap<QString, QComboBox *> m_pickers;
};

} // namespace qalvor::cashdesk
