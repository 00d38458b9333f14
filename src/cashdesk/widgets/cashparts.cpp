#include "cashdesk/widgets/cashparts.h"

#include "cashdesk/cashtexts.h"
#include "core/appcontext.h"
#include "core/prompter.h"

#include <QDateEdit>

#include <exception>

namespace qalvor::cashdesk {

QDateEdit *datePicker(const QString &objectName, const QDate &initial, QWidget *parent)
{
    auto *picker = new QDateEdit(initial, parent);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    // The direction first: a right-to-left date edit reverses the sections of its format.
    picker->setLayoutDirection(Qt::LeftToRight);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

void reportWriteFailure(AppContext &context, const std::exception &error)
{
    qWarning("cash desk: write refused: %s", error.what());
    context.prompter().error(texts::kWriteFailed);
}

bool hasAccountingRight(AppContext &context)
{
    const Session &session = context.session();
    return session.loggedIn() && session.panel(Session::RightAccounting) == QLatin1String("1");
}

} // namespace qalvor::cashdesk
