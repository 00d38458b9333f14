/*
 * Prepares classes, students and counters for the student tests and drives the students page as a
 * user would. The page fixture stores the classes first, then builds and shows the page, and
 * throws if the window does not appear. Its helpers find combo boxes by name to pick or list their
 * items, and the last function reads back the rows held for printing.
 */
#include "studentsfixture.h"

#include "classes/classstorage.h"
#include "core/database.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>

#include <stdexcept>

namespace qalvor::test {

// The state is set in a second step because insertClass takes just the name. The key returned is
// that of the new class.
qint64 addClass(const Database &db, const QString &name, const QString &act)
{
    const qint64 aut = classes::insertClass(db, name);
    classes::setClassState(db, aut, act);
    return aut;
}

void addStudent(const Database &db, const QString &cla, const QString &num, const QString &sex, const QString &nom,
                const QString &ser)
{
    // The columns that callers do not choose get fixed values, among them act '1' and an enrolment
    // date of 2012-09-16.
    db.run(QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                          "VALUES (?, ?, ?, '01', ?, '', '', ?, '2012-09-16', '1')"),
           {cla, num, nom, sex, ser});
}

void setSerialCounter(const Database &db, qint64 counter)
{
    // There is no WHERE clause, so the value goes into every row of Tseries.
    db.run(QStringLiteral("UPDATE Tseries SET num = ?"), {counter});
}

StudentsPageFixture::StudentsPageFixture(std::initializer_list<std::pair<QString, QString>> classes)
{
    context->setTimeScale(0);
    for (const auto &[name, act] : classes)
        addClass(db(), name, act);
    page = std::make_unique<StudentsPage>(*context);
    page->resize(1300, 700);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        throw std::runtime_error("page not shown");
}

const Database &StudentsPageFixture::db() const
{
    return context->year().cont1();
}

void StudentsPageFixture::choose(const char *box, const QString &text)
{
    auto *combo = child<QComboBox>(box);
    const int index = combo->findText(text, Qt::MatchExactly);
    // An unknown text throws before the selection changes, so a mistyped item cannot leave a test
    // running on the old choice.
    if (index < 0)
        throw std::runtime_error("no such item");
    combo->setCurrentIndex(index);
    // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the signal is
    // sent by hand to reach the slots connected to it.
    emit combo->activated(index);
}

QStringList StudentsPageFixture::items(const char *box)
{
    auto *combo = child<QComboBox>(box);
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QStringList classListPrintRows(AppContext &context)
{
    QStringList rows;
    // Ordering by rowid gives a fixed order, so callers can compare whole lists.
    QSqlQuery query = context.year().withCards().run(
        QStringLiteral("SELECT cla, num, nom, ser, tel, adr FROM cards.Tetudiants ORDER BY rowid"));
    while (query.next()) {
        QStringList row;
        // The bound must match the six columns selected above. A NULL becomes empty text, so its
        // place between the bars remains.
        for (int column = 0; column < 6; ++column)
            row << query.value(column).toString();
        rows << row.join(u'|');
    }
    return rows;
}

} // namespace qalvor::test
