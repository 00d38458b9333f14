/*
 * Reads the tips file into a list, turns a random number into a tip number, words the notice for a
 * missing file and reads the startup setting. No state is kept between calls.
 */
#include "shell/tips.h"

#include "core/yearfiles.h"

#include <QFile>
#include <QSettings>
#include <QTextStream>

#include <cmath>

namespace qalvor::shell {

std::optional<QStringList> loadTips(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QStringList tips;
    while (!in.atEnd())
        tips << in.readLine();
    return tips;
}

int pickTip(int count, double random)
{
    if (count <= 0)
        return 1;
    // With 5 tips, 0.5 gives floor(2.5) + 1 = 3; the upper bound turns the 6 that 1.0 would give
    // into 5.
    return qBound(1, static_cast<int>(std::floor(random * count)) + 1, count);
}

QString missingTipsText()
{
    const QString &name = yearfiles::kTips;
    return QStringLiteral("That the ") + name + QStringLiteral(" file was not found? ") + QStringLiteral("\n\n")
        + QStringLiteral("Create a text file named ") + name + QStringLiteral(" using NotePad with 1 tip per line. ")
        + QStringLiteral("Then place it in the same directory as the application. ");
}

bool showTipsAtStartup()
{
    // Kept under the program's executable name, section "Options".
    const QSettings settings(QStringLiteral("Qalvor"), QStringLiteral("qalvor"));
    bool isNumber = false;
    const int value = settings.value(QStringLiteral("Options/Show Tips at Startup"), 1).toInt(&isNumber);
    // A missing value defaults to 1, and text that is no number counts as on.
    return !isNumber || value != 0;
}

} // namespace qalvor::shell
