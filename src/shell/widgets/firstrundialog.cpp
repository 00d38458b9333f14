#include "shell/widgets/firstrundialog.h"

#include "core/displaytext.h"
#include "platform/widgets/copyasread.h"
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
#include <QScreen>
#include <QScrollArea>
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
    , m_problemArea(new QScrollArea(this))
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
    copyAsRead(this, m_problem);
    // A refusal that names a long folder takes the lines it needs: the window grows for them as far as
    // the screen has room, and the rest scrolls.
    m_problemArea->setObjectName(QStringLiteral("problemArea"));
    m_problemArea->setFrameShape(QFrame::NoFrame);
    // Tab goes round the boxes and buttons as before: the refusal is read, not typed into.
    m_problemArea->setFocusPolicy(Qt::NoFocus);
    m_problemArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_problemArea->setWidgetResizable(true);
    m_problemArea->setWidget(m_problem);
    m_problemArea->setStyleSheet(QStringLiteral("#problemArea, #qt_scrollarea_viewport { background: transparent; }"));
    m_problemArea->hide();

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
    layout->addWidget(m_problemArea);
    layout->addWidget(buttons);
    resize(460, 260);
    // The folder holds no skin yet: take the one the installation will write.
    QFile skin(QStringLiteral(":/installation/green.skn"));
    if (skin.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(skin.readAll()));
}

void FirstRunDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitProblem();
    // Grown past the bottom of the screen: the window goes up as far as it must.
    const QRect screenRect = screen()->availableGeometry();
    const int below = frameGeometry().bottom() - screenRect.bottom();
    if (isVisible() && below > 0)
        move(x(), qMax(screenRect.top(), y() - below));
}

void FirstRunDialog::showProblem(const QString &problem)
{
    m_problemArea->setVisible(!problem.isEmpty());
    showFittingPaths(m_problem, problem, [this](const QString &fitted) {
        m_problem->setText(fitted);
        fitProblem();
    });
}

// The refusal gets the height of its lines at the width it has, as far as the window then still fits
// on the screen.
void FirstRunDialog::fitProblem()
{
    if (m_problemArea->isHidden())
        return;
    const int needed = m_problem->heightForWidth(m_problemArea->viewport()->width());
    const int others = frameGeometry().height() - m_problemArea->height();
    const int room = screen()->availableGeometry().height() - others;
    m_problemArea->setMinimumHeight(qMax(qMin(needed, room), m_problem->fontMetrics().lineSpacing()));
}

void FirstRunDialog::tryInstall()
{
    showProblem(QString());
    if (const auto problem = checkFirstUser(m_user->text(), m_password->text(), m_repeat->text())) {
        showProblem(problem->message);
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
        showProblem(installationFailedMessage(m_folder));
    }
}

} // namespace qalvor::shell
