#pragma once

#include "support/widgetdriver.h"
#include "teachers/widgets/professeurspage.h"
#include "teachersfixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

class QTableWidget;

// A teachers page over the fixture's year, shown.
namespace qalvor::test::teachers {

struct Page {
    Year year;
    std::unique_ptr<ProfesseursPage> page;

    Page();
    ScriptedPrompter &prompter() const { return year.prompter(); }

    template <class T>
    T *child(const char *name) const
    {
        return control<T>(page.get(), name);
    }
    void click(const char *button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Types into the serial box and presses Enter.
    void openSerial(const QString &typed) const;
    // Opens the teacher and shows his registers on the tab of the given index.
    void showRegisters(const QString &serial, int tab) const;
    void choose(const char *box, const QString &text) const;
    void setText(const char *box, const QString &text) const;
    void clickCell(const char *grid, int row, int column) const;
    QStringList rows(const char *grid, int firstColumn = 1) const;
    bool shown(const char *name) const;
};

} // namespace qalvor::test::teachers
