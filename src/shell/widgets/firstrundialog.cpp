#include "shell/widgets/firstrundialog.h"

#include "core/displaytext.h"
#include "platform/widgets/fittedpaths.h"
#include "platform/widgets/promptdialogs.h"
#include "shell/firstruncheck.h"
#include "shell/shelltexts.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor::shell {

FirstRunDialog::FirstRunDialog(const QString &folder, QDate today, QWidget *parent)
    : QDialog(parent)
    , m_folder(folder)
    , m_today(today)
    , m_institution(new QLineEdit(this))
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_repeat(new QLineEdit(this))
    , m_problem(new QLabel(this))
{
    setObjectName(QStringLiteral("installation"));
    setWindowTitle(QStringLiteral("Qalvor"));
    m_institution->setObjectName(QStringLiteral("institution"));
    m_user->setObjectName(QStringLiteral("firstUser"));
    m_password->setObjectName(QStringLiteral("password"));
    m_repeat->setObjectName(QStringLiteral("repeat"));
    m_password->setEchoMode(QLineEdit::Password);
    m_repeat->setEchoMode(QLineEdit::Password);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_problem->setWordWrap(true);

    auto *intro = new QLabel(texts::kWelcome, this);
    intro->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(texts::kInstitutionName, m_institution);
    form->addRow(texts::kUserName, m_user);
    form->addRow(texts::kPassword, m_password);
    form->addRow(texts::kRepeatPassword, m_repeat);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    promptdialogs::keepButtonsFitted(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &FirstRunDialog::tryInstall);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    resize(460, 260);
    // The folder holds no skin yet: take the one the installation will write.
    QFile skin(QStringLiteral(":/installation/green.skn"));
    if (skin.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(skin.readAll()));
}

void FirstRunDialog::tryInstall()
{
    m_problem->clear();
    if (const auto problem = checkFirstUser(m_user->text(), m_password->text(), m_repeat->text())) {
        m_problem->setText(problem->message);
        QLineEdit *field = problem->field == FirstRunProblem::Field::Name       ? m_user
                         : problem->field == FirstRunProblem::Field::Password ? m_password
                                                                              : m_repeat;
        field->setFocus();
        field->selectAll();
        return;
    }
    try {
        installation::install(m_folder, {m_institution->text().trimmed(), m_user->text(), m_password->text(), m_today});
        accept();
    } catch (const installation::InstallationError &error) {
        qWarning("installation refused: %s", qPrintable(withoutDisplayMarks(error.text())));
        showFittingPaths(m_problem, installationFailedMessage(m_folder));
    }
}

} // namespace qalvor::shell
