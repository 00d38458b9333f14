#include "platform/widgets/eventguard.h"

#include "platform/widgets/failurereport.h"

#include <QString>

#include <stdexcept>

namespace qalvor {

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        // One message at a time: an error met again while the message is open (a repaint) is logged.
        if (!m_prompter || m_reporting) {
            qWarning("event handler failed: %s", error.what());
            return false;
        }
        m_reporting = true;
        reportFailure(*m_prompter, unexpectedFailureText(), error);
        m_reporting = false;
        return false;
    }
}

QString unexpectedFailureText()
{
    return QStringLiteral("تعذر إتمام العملية بسبب خطأ غير متوقع. تحقق مما تم حفظه قبل إعادتها.");
}

} // namespace qalvor
