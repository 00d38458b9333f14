#pragma once

#include "core/installation.h"

#include <QDialog>

class QLineEdit;
class QLabel;
class QScrollArea;

namespace qalvor::shell {

// Asked once, on an empty data folder: the institution and the first user, who gets every right.
class FirstRunDialog : public QDialog {
    Q_OBJECT
public:
    FirstRunDialog(const QString &folder, QDate today, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void tryInstall();
    void showProblem(const QString &problem);
    void fitProblem();

    QString m_folder;
    QDate m_today;
    QLineEdit *m_institution;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLineEdit *m_repeat;
    QLabel *m_problem;
    QScrollArea *m_problemArea;
};

} // namespace qalvor::shell
