/*
 * Drives a shown teachers page through its named widgets, for tests that act as a user would. The
 * constructor builds the page over its own year and waits for its window; after that the methods
 * find a widget by name, then type, click or choose in it, or read it back.
 */
#include "pagefixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <stdexcept>

namespace qalvor::test::teachers {

// The page holds on to the year's context, so the year is declared first: it is built before the
// page and destroyed after it.
Page::Page()
    : page(std::make_unique<ProfesseursPage>(*year.context))
{
    page->resize(1300, 650);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        throw std::runtime_error("page not shown");
}

void Page::openSerial(const QString &typed) const
{
    auto *box = child<QLineEdit>("Text1");
    box->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

void Page::showRegisters(const QString &serial, int tab) const
{
    openSerial(serial);
    child<QTabWidget>("SSTab2")->setCurrentIndex(0);
    click("Command13");
    child<QTabWidget>("SSTab3")->setCurrentIndex(tab);
}

void Page::choose(const char *box, const QString &text) const
{
    auto *combo = child<QComboBox>(box);
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index < 0)
        throw std::runtime_error("no such item");
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand for slots that listen to it.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void Page::setText(const char *box, const QString &text) const
{
    child<QLineEdit>(box)->setText(text);
}

void Page::clickCell(const char *grid, int row, int column) const
{
    clickGridCell(child<QTableWidget>(grid), row, column);
}

QStringList Page::rows(const char *grid, int firstColumn) const
{
    return gridRows(child<QTableWidget>(grid), firstColumn);
}

bool Page::shown(const char *name) const
{
    // Asks for visibility relative to the page, so a widget inside a hidden panel counts as hidden
    // too.
    return child<QWidget>(name)->isVisibleTo(page.get());
}

} // namespace qalvor::test::teachers
