/*
 * Pushes a cursor onto Qt's application-wide override stack at construction and pops it at
 * destruction, so these objects must die in the reverse order of their creation.
 */
#include "platform/widgets/waitcursor.h"

#include <QApplication>
#include <QCursor>

namespace qalvor {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

ArrowWhileAsking::ArrowWhileAsking()
    : m_set(QApplication::overrideCursor() != nullptr)
{
    if (m_set)
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

ArrowWhileAsking::~ArrowWhileAsking()
{
    if (m_set)
        QApplication::restoreOverrideCursor();
}

} // namespace qalvor
