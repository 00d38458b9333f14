/*
 * Keeps the panel texts under numbers that start at 1, so panel n lies at index n - 1, and signals
 * each text that changes through setPanel.
 */
#include "core/session.h"

namespace qalvor {

bool rightGranted(const QString &stored)
{
    return stored == QLatin1String("1");
}

Session::Session(QObject *parent)
    : QObject(parent)
{
    // Written straight into the array, so no panelChanged tells of the captions; a listener reads
    // them through panel().
    m_panels[UserCaption - 1] = QStringLiteral("المستخدم");
    m_panels[InstitutionCaption - 1] = QStringLiteral("المؤسسة");
}

QString Session::panel(int number) const
{
    return number >= 1 && number <= kPanelCount ? m_panels[number - 1] : QString();
}

void Session::setPanel(int number, const QString &text)
{
    // Setting the same text again emits nothing, and a number outside 1 to 16 is ignored.
    if (number < 1 || number > kPanelCount || m_panels[number - 1] == text)
        return;
    m_panels[number - 1] = text;
    emit panelChanged(number, text);
}

QString Session::workingYear() const
{
    return m_startYear.isEmpty() ? panel(Year) : m_startYear;
}

void Session::logOut()
{
    // Clearing through setPanel lets listeners follow. The flag falls last, so a directly
    // connected slot still finds loggedIn() true here.
    for (int n = RightAdministration; n <= RightArchives; ++n)
        setPanel(n, QString());
    setPanel(User, QString());
    m_loggedIn = false;
}

} // namespace qalvor
