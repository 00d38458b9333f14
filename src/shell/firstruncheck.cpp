/*
 * Checks the first user's typed fields and words the message for a failed installation. The checks
 * stop at the first problem, so one field is reported at a time.
 */
#include "shell/firstruncheck.h"

#include "core/displaytext.h"

namespace qalvor::shell {

std::optional<FirstRunProblem> checkFirstUser(const QString &name, const QString &password, const QString &repeat)
{
    using Field = FirstRunProblem::Field;
    if (name.trimmed().isEmpty())
        return FirstRunProblem{Field::Name, QStringLiteral("ادخل اسم المستخدم")};
    // Refused, not silently trimmed; a name of blanks alone has already returned above.
    if (name != name.trimmed())
        return FirstRunProblem{Field::Name, QStringLiteral("أدخل اسم المستخدم دون فراغات في أوله أو آخره")};
    if (password.trimmed().isEmpty())
        return FirstRunProblem{Field::Password, QStringLiteral("أدخل كلمة السر")};
    // Compared untrimmed: "abc" and "abc " differ here.
    if (password != repeat)
        return FirstRunProblem{Field::Repeat, QStringLiteral("كلمتا السر غير متطابقتين")};
    return std::nullopt;
}

QString installationFailedMessage(const QString &folder)
{
    return QStringLiteral("تعذر إنشاء ملفات البرنامج في المجلد:\n") + leftToRightPath(folder)
        + QStringLiteral("\nتأكد من أن المجلد فارغ وأن لك حق الكتابة فيه.");
}

} // namespace qalvor::shell
