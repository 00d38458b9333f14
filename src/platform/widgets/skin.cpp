#include "platform/widgets/skin.h"

#include "core/appcontext.h"
#include "core/yearfiles.h"

#include <QFile>
#include <QWidget>

namespace qalvor {

void applySkin(QWidget *window, const AppContext &context)
{
    QFile file(context.path(yearfiles::kSkin));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        window->setStyleSheet(QString::fromUtf8(file.readAll()));
}

} // namespace qalvor
