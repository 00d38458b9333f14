#include "platform/widgets/skin.h"

#include "core/appcontext.h"
#include "core/yearfiles.h"
#include "platform/widgets/tabstrip.h"

#include <QFile>
#include <QWidget>

namespace qalvor {

QString skinStyleSheet(const QString &folder)
{
    QFile file(yearfiles::inFolder(folder, yearfiles::kSkin));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

void applySkin(QWidget *window, const AppContext &context)
{
    window->setStyleSheet(skinStyleSheet(context.folder()) + tabsAsDrawnRule());
}

} // namespace qalvor
