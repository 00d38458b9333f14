#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::administration {

class ReadFailures;

// The tab "بيانات المستخدمين": the people who may log in, each with a password typed twice and the
// eight pages they may open, and the grid that lists them with their rights.
class UsersTab : public QWidget {
    Q_OBJECT
public:
    UsersTab(AppContext &context, ReadFailures &failures, QWidget *parent);

    // Fills the users grid. Throws DatabaseError.
    void fill();

private:
    void clickGrid(int row, int column);
    // Highlights the row of the user in the form, or none while a new user is entered.
    void markEditedRow();
    void save();
    void remove();
    void cancel();
    // The ramp after a save or deletion; at its end the success message and back to a new user.
    void startSuccessPopup();
    // Back to entering a new user, with the grid read afresh.
    void reset();
    void refillGrid();

    AppContext &m_context;
    ReadFailures &m_failures;
    QPlainTextEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_repeat;
    std::array<QCheckBox *, 8> m_rights{};
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    QTableWidget *m_grid;
    QLabel *m_key;
};

} // namespace qalvor::administration
