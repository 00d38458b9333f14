#include "administration/widgets/pageparts.h"

#include "administration/administrationtexts.h"
#include "core/database.h"
#include "core/prompter.h"
#include "platform/widgets/failurereport.h"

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

ReadFailures::ReadFailures(Prompter &prompter)
    : m_prompter(prompter)
{
}

void ReadFailures::report(const DatabaseError &error)
{
    if (m_held) {
        qWarning("storage failure: %s", error.what());
        m_pending = true;
    } else {
        reportFailure(m_prompter, texts::kReadFailed, error);
    }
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
