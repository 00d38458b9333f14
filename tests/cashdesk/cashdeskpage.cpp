/*
 * Opens application pages as real windows on a fixture's context; the cash desk opener only sets
 * its two rights first.
 */
#include "cashdeskpage.h"

#include "shell/widgets/pagefactory.h"

#include <QTest>

namespace qalvor::test {

std::unique_ptr<QWidget> openCashDesk(CashFixture &f, const QString &accountingRight)
{
    Session &session = f.context->session();
    session.setPanel(Session::RightCashDesk, QStringLiteral("1"));
    session.setPanel(Session::RightAccounting, accountingRight);
    return openNamedPage(f, QStringLiteral("caisse"));
}

std::unique_ptr<QWidget> openNamedPage(CashFixture &f, const QString &name)
{
    Session &session = f.context->session();
    session.setPanel(Session::User, QStringLiteral("admin"));
    session.setPanel(Session::Institution, QStringLiteral("مدرسة النجاح"));
    session.setLoggedIn(true);
    // Without a parent, the returned pointer alone owns the page; destroy it before the fixture,
    // whose context it was built on.
    std::unique_ptr<QWidget> page(shell::createPage(name, *f.context, nullptr));
    page->resize(1366, 740);
    page->show();
    page->activateWindow();
    // A timeout only warns, so callers may receive an inactive page.
    if (!QTest::qWaitForWindowActive(page.get()))
        qWarning("the page did not become active");
    return page;
}

} // namespace qalvor::test
