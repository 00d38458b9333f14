/*
 * Supplies the help page's topic titles and ties each one to a lesson video by number alone. The
 * title list, the video path and the message for an absent video share that numbering, so the
 * three have to stay in step.
 */
#include "shell/helptopics.h"

#include "core/appcontext.h"
#include "core/displaytext.h"

namespace qalvor::shell {

const QStringList &helpTopics()
{
    // A title's place is its video number: index 0 goes with 1.AVI and index 29 with 30.AVI.
    // Inserting or moving a title shifts the video of those after it, so the files must be
    // renumbered too.
    static const QStringList topics = {
        QStringLiteral("كيفية إضافة بيانات المؤسسة"),
        QStringLiteral("كيفية إضافة بيانات الشركاء"),
        QStringLiteral("كيفية إضافة بيانات المستخدمين"),
        QStringLiteral("كيفية متابعة حساب الشركاء"),
        QStringLiteral("كيفية إضافة الأقسام"),
        QStringLiteral("كيفية إضافة المواد"),
        QStringLiteral("كيفية إضافة الجداول"),
        QStringLiteral("كيفية إضافة التلاميذ"),
        QStringLiteral("كيفية إضافة نقاط التلاميذ"),
        QStringLiteral("كيفية إضافة غيابات التلاميذ"),
        QStringLiteral("كيفية بحث عام عن التلاميذ"),
        QStringLiteral("كيفية إضافة الأساتذة"),
        QStringLiteral("كيفية إضافة سجل حضور أساتذة س ش"),
        QStringLiteral("كيفية إضافة سجل حضور أساتذة ن"),
        QStringLiteral("كيفية دفع ايرادات التلاميذ"),
        QStringLiteral("كيفية دفع مستحقات أساتذة س ش"),
        QStringLiteral("كيفية دفع مستحقات أساتذة ن"),
        QStringLiteral("كيفية دفع واستلام مبالغ الشركاء"),
        QStringLiteral("كيفية دفع مصروفات المؤسسة"),
        QStringLiteral("كيفية الايداع في البنك والاستلام منه"),
        QStringLiteral("كيفية متابعة حركة الصندوق"),
        QStringLiteral("كيفية متابعة عمليات المحاسبة"),
        QStringLiteral("كيفية التحقق من دفع الأوصال"),
        QStringLiteral("كيفية معرفة المدفوعات السنوية"),
        QStringLiteral("كيفية معرفة ايرادات الأقسام"),
        QStringLiteral("كيفية استرجاع المحذوفات"),
        QStringLiteral("كيفية عرض ومسح سنة من الارشيف"),
        QStringLiteral("كيفية استرجاع بيانات من الارشيف"),
        QStringLiteral("كيفية عمل النسخ الاحتياطي"),
        QStringLiteral("كيفية فتح سنة دراسية جديدة"),
    };
    return topics;
}

// Takes the number counted from 1, not the list index, and does not look whether the file exists.
QString helpVideoPath(const AppContext &context, int topic)
{
    return context.path(QString::number(topic) + QStringLiteral(".AVI"));
}

QString missingVideoMessage(const AppContext &context, int topic)
{
    // Repeats the file name rule of helpVideoPath; change both together, or the message names a
    // file the program does not open.
    return QStringLiteral("لا يوجد ملف الفيديو ") + leftToRight(QString::number(topic) + QStringLiteral(".AVI"))
        + QStringLiteral(" في مجلد البيانات ") + leftToRightPath(context.folder())
        + QStringLiteral("\nضع ملف هذا الدرس في المجلد ثم اختره مرة أخرى.");
}

} // namespace qalvor::shell
