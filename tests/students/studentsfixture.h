#pragma once

#include "core/appcontext.h"
#include "students/widgets/studentspage.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"
#include "support/widgetdriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace qalvor {
class Database;
}

namespace qalvor::test {

// A class stored straight into the year's class table; gives its class number.
qint64 addClass(const Database &db, const QString &name, const QString &act = QStringLiteral("1"));
// A student row with the fields the students page reads; the other fields stay empty.
void addStudent(const Database &db, const QString &cla, const QString &num, const QString &sex = QString(),
                const QString &nom = QString(), const QString &ser = QString());
void setSerialCounter(const Database &db, qint64 counter);
// The printed class list's rows in the cards database, each as "cla|num|nom|ser|tel|adr", in reading
// order.
QStringList classListPrintRows(AppContext &context);

// A students page over a fresh year, shown, with its scripted prompter. Classes are stored before the
// page opens, as (name, act).
struct StudentsPageFixture {
    TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    std::unique_ptr<StudentsPage> page;

    explicit StudentsPageFixture(std::initializer_list<std::pair<QString, QString>> classes = {});
    const Database &db() const;
    ScriptedPrompter &prompter() { return prompterOf(*context); }

    template <class T>
    T *child(const char *name)
    {
        return control<T>(page.get(), name);
    }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Chooses an item of a list box as the user does.
    void choose(const char *box, const QString &text);
    QStringList items(const char *box);
};

} // namespace qalvor::test
