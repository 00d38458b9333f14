#include "platform/widgets/skin.h"

#include "core/appcontext.h"
#include "core/yearfiles.h"
#include "platform/widgets/keyboardrules.h"
#include "platform/widgets/tabstrip.h"

#include <QFile>
#include <QApplication>

namespace qalvor {

QString skinStyleSheet(const QString &folder)
{
    QFile file(yearfiles::inFolder(folder, yearfiles::kSkin));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()) + focusedButtonRule();
}

void applySkin(QWidget *, const AppContext &context)
{
    // Set once on the application, the sheet styles every widget from its birth; set on a window after
    // its controls exist, it would polish every one of them again.
    const QString sheet = skinStyleSheet(context.folder()) + tabsAsDrawnRule();
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
}

} // namespace qalvor
