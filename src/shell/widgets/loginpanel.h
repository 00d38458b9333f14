#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace qalvor {

class AppContext;

// The login panel "login": a user chosen from the working year's users and a password. A successful
// login fills the session's rights, user and institution and closes the panel.
class LoginPanel : public QWidget {
    Q_OBJECT
public:
    LoginPanel(AppContext &context, QWidget *parent);

    // The login check of the button "دخول" and of Enter in a non-empty password box.
    void check();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The panel opens with the focus on the list of users.
    void showEvent(QShowEvent *event) override;

private:
    void closePanel();

    AppContext &m_context;
    QComboBox *m_users;
    QLineEdit *m_password;
};

} // namespace qalvor
