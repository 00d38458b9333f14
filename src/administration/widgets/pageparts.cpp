#include "administration/widgets/pageparts.h"

#include "administration/administrationtexts.h"
#include "core/database.h"
#include "core/prompter.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>

namespace qalvor::administration {

QDateEdit *datePicker(const QString &objectName, const QDate &initial, QWidget *parent)
{
    auto *picker = new QDateEdit(initial, parent);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    // Day, month and year read left to right, as the office writes them. The direction comes first:
    // a right-to-left date edit reverses the sections of the format it is given.
    picker->setLayoutDirection(Qt::LeftToRight);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

QPlainTextEdit *nameBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFixedHeight(twips(825));
    box->setTabChangesFocus(true);
    return box;
}

void reportWriteFailure(Prompter &prompter, const std::exception &error)
{
    qWarning("administration page: write refused: %s", error.what());
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    prompter.error(databaseError ? userMessage(*databaseError, texts::kWriteFailed) : texts::kWriteFailed);
}

ReadFailures::ReadFailures(Prompter &prompter)
    : m_prompter(prompter)
{
}

void ReadFailures::report(const DatabaseError &error)
{
    qWarning("administration page: %s", error.what());
    if (m_held)
        m_pending = true;
    else
        m_prompter.error(texts::kReadFailed);
}

void ReadFailures::hold()
{
    m_held = true;
}

void ReadFailures::release()
{
    m_held = false;
    if (m_pending)
        m_prompter.error(texts::kReadFailed);
    m_pending = false;
}

} // namespace qalvor::administration
