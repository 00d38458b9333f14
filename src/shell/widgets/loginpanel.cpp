/*
 * Shows the login card: a list of user names, a password box and a button, painted on a
 * see-through widget. The constructor builds the controls and fills the list through
 * loginUserNames; a failed read leaves it empty and reports an error. The button and the Enter key
 * both lead to check(), which hands the name and password to logIn and acts on its outcome.
 * Success and the star button both end in closePanel(), which hides the panel and lets it be
 * deleted later.
 */
#include "shell/widgets/loginpanel.h"

#include "platform/widgets/controls.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "shell/login.h"
#include "shell/shelltexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace qalvor::shell {
namespace {

QLabel *caption(const QString &text, const char *name)
{
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(11.25);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

LoginPanel::LoginPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_users(new QComboBox)
    , m_password(new QLineEdit)
{
    setObjectName(QStringLiteral("login"));
    setWindowTitle(QStringLiteral("Mot de passe"));
    // Leaves the corners outside the rounded card transparent; the card itself is drawn in
    // paintEvent.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral(
        "#login QLabel { color: #ffffff; background: transparent; }"
        "#login QToolButton#Label3 { color: #ffffff; background: transparent; border: none; }"
        "#login QToolButton#Label3:hover { color: #ffd966; }"
        "#login QComboBox, #login QLineEdit { color: #ffffff; background-color: #000000;"
        "  border: 1px solid #5b7bd5; border-radius: 4px; padding: 4px; }"
        "#login QComboBox::drop-down { border: none; width: 24px; }"
        "#login QComboBox::down-arrow { image: url(:/look/down-arrow.xpm); width: 12px; height: 7px; }"
        "#login QComboBox QAbstractItemView { color: #ffffff; background-color: #000000;"
        "  selection-background-color: #1d4ed8; }"
        "#login QLineEdit { lineedit-password-character: 42; }"
        "#login QPushButton#Command1 { color: #ffffff; background-color: #c00000; border: 1px solid #8a0000;"
        "  border-radius: 4px; padding: 6px; }"
        "#login QPushButton#Command1:hover { background-color: #d81b1b; }"));

    auto *star = new QToolButton;
    star->setObjectName(QStringLiteral("Label3"));
    star->setText(QStringLiteral("*"));
    star->setCursor(Qt::PointingHandCursor);
    QFont starFont = star->font();
    starFont.setPointSizeF(27.75);
    starFont.setBold(true);
    star->setFont(starFont);
    // The star closes the panel without checking anything, so a closed panel does not mean that
    // someone has logged in.
    connect(star, &QToolButton::clicked, this, &LoginPanel::closePanel);

    auto *emblem = new QLabel(QStringLiteral("Qalvor"));
    emblem->setAlignment(Qt::AlignCenter);
    QFont emblemFont = emblem->font();
    emblemFont.setPointSize(16);
    emblemFont.setBold(true);
    emblem->setFont(emblemFont);

    QFont boxFont = m_users->font();
    boxFont.setPointSizeF(11.25);
    boxFont.setBold(true);
    m_users->setObjectName(QStringLiteral("Combo1"));
    m_users->setFont(boxFont);
    // The name can only be picked from the list, not typed.
    m_users->setEditable(false);
    m_password->setObjectName(QStringLiteral("Text1"));
    m_password->setFont(boxFont);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setAlignment(Qt::AlignCenter);

    auto *enter = new QPushButton(texts::kEnter);
    enter->setObjectName(QStringLiteral("Command1"));
    QFont enterFont = enter->font();
    enterFont.setPointSizeF(11.25);
    enterFont.setBold(true);
    enter->setFont(enterFont);
    enter->setCursor(Qt::PointingHandCursor);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 6, 22, 20);
    layout->setSpacing(6);
    layout->addWidget(star, 0, Qt::AlignHCenter);
    layout->addWidget(emblem);
    layout->addStretch(1);
    layout->addWidget(caption(texts::kUser, "Label4"));
    layout->addWidget(m_users);
    layout->addSpacing(6);
    layout->addWidget(caption(texts::kPassword, "Label1"));
    layout->addWidget(m_password);
    layout->addSpacing(10);
    layout->addWidget(enter);
    setFixedSize(260, 340);

    connect(enter, &QPushButton::clicked, this, &LoginPanel::check);
    // Lets the Enter key press the button when it has the focus; by default only Space does
    // outside a dialog.
    enter->setAutoDefault(true);
    // Tab goes from the user to the password, then to the button.
    star->setFocusPolicy(Qt::NoFocus);
    QWidget::setTabOrder(m_users, m_password);
    QWidget::setTabOrder(m_password, enter);
    // Choosing a name moves on to the password.
    onListChoice(m_users, m_password);
    // Enter reacts when pressed, and only on a typed password.
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        // Enter in an empty password box does nothing, while the button goes to check() even then
        // and leaves the answer to logIn.
        if (!m_password->text().isEmpty())
            check();
    });

    const std::optional<QStringList> names = loginUserNames(context);
    {
        // Adding names to an empty box makes the first one current. The blocker keeps that from
        // being signalled as a choice by the user.
        const QSignalBlocker blocker(m_users);
        m_users->clear();
        if (names)
            m_users->addItems(*names);
        // No name is preselected, so currentText() is empty until the user picks one.
        m_users->setCurrentIndex(-1);
    }
    // Reported once the list is settled and its signals are on again. The panel stays usable for
    // closing, but has no name to offer.
    if (!names)
        context.prompter().error(usersUnreadableMessage());
}

void LoginPanel::check()
{
    // Success needs no message here: the result of logIn is read only to decide what the panel
    // does next.
    const LoginResult result = logIn(m_context, m_users->currentText(), m_password->text());
    switch (result.outcome) {
    case LoginResult::Outcome::LoggedIn:
        closePanel();
        return;
    case LoginResult::Outcome::Mismatch:
        m_context.prompter().error(result.message);
        // After a mismatch the password goes but the chosen name stays, so the user can type again
        // at once.
        m_password->clear();
        m_password->setFocus();
        return;
    case LoginResult::Outcome::MissingFields:
    case LoginResult::Outcome::Unreadable:
        // Nothing is cleared here, so what was already chosen or typed is kept for the next try.
        m_context.prompter().error(result.message);
        return;
    }
}

void LoginPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x1e, 0x3a, 0x8a));
    gradient.setColorAt(1, QColor(0x1d, 0x4e, 0xd8));
    QPainterPath card;
    // The card is inset by 1 pixel because the outline is 1.5 wide: half of it, 0.75, falls
    // outside the path and would be cut off at the widget's edge.
    card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    painter.fillPath(card, gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    painter.drawPath(card);
}

void LoginPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set on each show, so that input starts at the user list.
    m_users->setFocus(Qt::PopupFocusReason);
}

void LoginPanel::closePanel()
{
    // The panel may be closing from inside one of its own handlers.
    hide();
    // deleteLater leaves the object alive until control is back in the event loop, so a handler
    // such as check() can still return through it.
    deleteLater();
}

} // namespace qalvor::shell
