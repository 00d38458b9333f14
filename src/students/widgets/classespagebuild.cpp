/*
 * Builds the classes page with the students' upkeep handed in and its import tab attached; the
 * page's signals make the tab require a new check or show the class list again.
 */
#include "students/widgets/classespagebuild.h"

#include "classes/classestexts.h"
#include "classes/widgets/classespage.h"
#include "students/classupkeep.h"
#include "students/widgets/importtab.h"

namespace qalvor {

ClassesPage *newClassesPage(AppContext &context, QWidget *parent)
{
    auto *page = new ClassesPage(context, students::classUpkeep(), parent);
    auto *import = new ImportTab(context, page);
    QObject::connect(page, &ClassesPage::classNameGiven, import, &ImportTab::requireNewCheck);
    QObject::connect(page, &ClassesPage::classNamesRead, import, &ImportTab::showClassList);
    page->addImportTab(import, classes::texts::kImportTab);
    return page;
}

} // namespace qalvor
