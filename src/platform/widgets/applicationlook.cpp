#include "platform/widgets/applicationlook.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qalvor {

QLocale programLocale()
{
    // The Libyan variant of Arabic writes Latin digits.
    return QLocale(QLocale::Arabic, QLocale::Libya);
}

void applyApplicationLook(QApplication &app)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(programLocale());
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans")});
    font.setPointSize(10);
    QApplication::setFont(font);
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Arabic), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace qalvor
