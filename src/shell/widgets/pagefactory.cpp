/*
 * Turns a page name into the widget that shows it, through a chain of exact, case-sensitive
 * comparisons. Two pages come from builder functions, the others straight from their constructors.
 * A name that matches none still gives a widget, a skinned frame, so the main window can place,
 * show and slide whatever comes back without a null check.
 */
#include "shell/widgets/pagefactory.h"

#include "administration/widgets/directionpage.h"
#include "cashdesk/widgets/caissepage.h"
#include "classes/widgets/classespage.h"
#include "partners/widgets/partenairespage.h"
#include "platform/widgets/skin.h"
#include "shell/widgets/accountingpagebuild.h"
#include "shell/widgets/helppage.h"
#include "students/widgets/classespagebuild.h"
#include "students/widgets/studentspage.h"
#include "teachers/widgets/professeurspage.h"
#include "years/widgets/archivespage.h"

#include <QFrame>
#include <QString>

namespace qalvor::shell {

// The main window deletes the page itself in closePages, before the next key's page is made; the
// parent only covers a page still open when the area goes.
QWidget *createPage(const QString &pageName, AppContext &context, QWidget *parent)
{
    if (pageName == QLatin1String("contact"))
        return new HelpPage(context, parent);
    if (pageName == QLatin1String("direction"))
        return new DirectionPage(context, parent);
    if (pageName == QLatin1String("classes"))
        return newClassesPage(context, parent);
    if (pageName == QLatin1String("etudiants"))
        return new StudentsPage(context, parent);
    if (pageName == QLatin1String("caisse"))
        return new CaissePage(context, parent);
    if (pageName == QLatin1String("professeurs"))
        return new ProfesseursPage(context, parent);
    if (pageName == QLatin1String("comptabilite"))
        return newAccountingPage(context, parent);
    if (pageName == QLatin1String("partenaires"))
        return new PartenairesPage(context, parent);
    if (pageName == QLatin1String("archives"))
        return new ArchivesPage(context, parent);
    // Pages still to be built open as empty frames.
    auto *frame = new QFrame(parent);
    // The frame carries the requested name, so an unmatched name can be read from the object.
    frame->setObjectName(pageName);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setFrameShape(QFrame::StyledPanel);
    applySkin(frame, context);
    return frame;
}

} // namespace qalvor::shell
