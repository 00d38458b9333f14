#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::administration {

class ReadFailures;

// The tab "بيانات الشركاء": the partner register. A click on a partner takes him for editing; the share
// list offers only the shares still free, so that all shares stay at or under 100 %.
class PartnersTab : public QWidget {
    Q_OBJECT
public:
    PartnersTab(AppContext &context, ReadFailures &failures, QWidget *parent);

    // Fills the register, the used share and the list of free shares. Throws DatabaseError.
    void fill();

private:
    void fillFreeShares();
    void clickRegister(int row);
    void savePartner();
    void cancel();
    void clearForm();
    void refill();

    AppContext &m_context;
    ReadFailures &m_failures;
    QPlainTextEdit *m_name;
    QLabel *m_used;
    QComboBox *m_free;
    QLineEdit *m_phone;
    QLabel *m_key;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    QTableWidget *m_grid;
};

} // namespace qalvor::administration
