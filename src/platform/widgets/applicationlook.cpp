#include "platform/widgets/applicationlook.h"

#include "platform/widgets/keyboardrules.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTranslator>

namespace qalvor {
namespace {

// A line edit aligns its text by the text's own direction, so a Latin name or a number stood at the
// left edge beside Arabic boxes at the right. Boxes left at the default alignment get the right edge,
// like the Arabic ones; boxes that chose an alignment keep it.
class BoxAlignment : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *box = qobject_cast<QLineEdit *>(watched);
                box && box->alignment() == (Qt::AlignLeading | Qt::AlignVCenter)
                && box->layoutDirection() == Qt::RightToLeft)
                box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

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
    app.installEventFilter(new BoxAlignment(&app));
    installKeyboardRules(app);
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Arabic), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace qalvor
