/*
 * Supplies the Arabic wording of the archives operations as constants that source files share
 * through inline definitions. Some are whole sentences, some are pieces that the caller joins with
 * +, and some carry %1 or %2 for QString::arg to fill. In the joined pieces a blank at either end
 * is the gap between words, so trimming one would run a year or a count into the sentence. kDenied
 * is a reference to the shared text, not a copy, and so follows it.
 */
#pragma once

#include "core/sharedtexts.h"

#include <QString>

// The archives page's texts, exactly as the office knows them (blanks included).
namespace qalvor::years::texts {

// Tab strips.
inline const QString kTabBackup = QStringLiteral("النسخ الاحتياطي");
inline const QString kTabBring = QStringLiteral("استرجاع بيانات من الارشيف");
inline const QString kTabErase = QStringLiteral("مسح سنة من الارشيف");
inline const QString kTabView = QStringLiteral("عرض سنة من الارشيف");
inline const QString kTabRestoreDeleted = QStringLiteral("استرجاع المحذوفات");
inline const QString kTabBringTeachers = QStringLiteral("إعادة أساتذة");
inline const QString kTabBringStudents = QStringLiteral("إعادة تلاميذ");
inline const QString kTabBringClasses = QStringLiteral("إعادة أقسام");
// Reads only "school years", as the next two read only "teachers" and "students". None of the
// three says that it is about erased or deleted ones; that sense has to come from where the tab
// stands.
inline const QString kTabErasedYears = QStringLiteral("السنوات الدراسية");
inline const QString kTabDeletedTeachers = QStringLiteral("الأساتذة");
inline const QString kTabDeletedStudents = QStringLiteral("التلاميذ");
// Bringing data from a past year: the head of each sub-tab.
inline const QString kSourceYear = QStringLiteral("السنة الدراسية المعاد منها");
// Differs from kSourceYear in its last word alone, "to which" against "from which"; swapping the
// two would turn the direction of the copy round for the reader.
inline const QString kTargetYear = QStringLiteral("السنة الدراسية المعاد إليها");
// Viewing an archived year.
inline const QString kArchiveYears = QStringLiteral("سنوات الارشيف");
inline const QString kViewedYearTitle = QStringLiteral("السنة الدراسية التي سيتم عرضها من الارشيف");
inline const QString kConfirmView = QStringLiteral("تأكيد عرض هذه السنة");
inline const QString kImportantNote = QStringLiteral("ملاحظة هامة");
// Sends the user to the accounting section to open a new year. kClearNote gives the same advice in
// slightly different words, so the two are not interchangeable if each page is to keep its text.
inline const QString kViewNote = QStringLiteral("يجب التنبيه إلى أنه في حالة انتهاء هذه السنة الدراسية وإرادة فتح سنة دراسية جديدة يتوجب الذهاب إلى ركن المحاسبة والضغط على زر فتح سنة دراسية جديدة");
// Shown by viewYear when the choice is empty. It speaks of the year to "bring back", where the
// buttons around it speak of viewing.
inline const QString kChooseYearToView = QStringLiteral("قم بالضغط على السنة المراد إعادتها");
// Ends in a blank because viewYear puts the year straight after it.
inline const QString kAlreadyWorkingOn = QStringLiteral("أنت الآن تعمل على هذه السنة الدراسية ");
// Shared by viewYear, eraseYear and readyToShow, each of which shows it as a warning when the
// year's database is not in the folder; new wording has to suit viewing, erasing and bringing data
// alike.
inline const QString kYearFileMissing = QStringLiteral("قاعدة بيانات السنة الدراسية المدخلة غير موجودة");
// The year goes between this and kViewDoneSuffix. The blank that ends this piece and the one that
// starts the suffix keep it apart from the words on both sides.
inline const QString kViewDonePrefix = QStringLiteral(" تمت إعادة السنة الدراسية ");
inline const QString kViewDoneSuffix = QStringLiteral(" يمكنك الآن العمل عليها ");
// Erasing an archived year.
inline const QString kErasedYearTitle = QStringLiteral("السنة الدراسية التي سيتم مسحها من الارشيف");
inline const QString kConfirmErase = QStringLiteral("تأكيد مسح هذه السنة");
inline const QString kChooseYearToErase = QStringLiteral("قم بالضغط على السنة المراد حذفها");
// Asked by eraseYear after its refusals, so a Yes is followed directly by the work.
inline const QString kConfirmEraseQuestion = QStringLiteral("هل تريد الحذف حقا ");
// Says that the year is being browsed, while kYearInUse says that it is in use. eraseYear tests
// the session's year first and the list's in-use mark second, so a year that is both gets this
// text.
inline const QString kYearBeingViewed = QStringLiteral("هذه السنة لايمكن حذفها لأنها قيد التصفح");
inline const QString kYearInUse = QStringLiteral("هذه السنة لايمكن حذفها لأنها قيد الاستعمال");
// Joined as prefix, year, kEraseDoneSuffix, and shown only after the list has recorded the
// erasure.
inline const QString kEraseDonePrefix = QStringLiteral("تمت ازالة السنة الدراسية ");
inline const QString kEraseDoneSuffix = QStringLiteral(" من الارشيف ");
// Restoring erased years.
inline const QString kShowErasedYears = QStringLiteral("عرض السنوات الدراسية المحذوفة");
inline const QString kErasedYearColumn = QStringLiteral("السنة المحذوفة");
// Heads a column that holds the year together with its erasure number, the same pair that
// eraseYear gives to erasureName.
inline const QString kErasureColumn = QStringLiteral("السنة ورقم حذفها");
inline const QString kErasureDateColumn = QStringLiteral("تاريخ الحذف");
inline const QString kErasureTimeColumn = QStringLiteral("ساعة الحذف");
inline const QString kErasedYearCaption = QStringLiteral("السنة الدراسية المحذوفة");
// An erased year can come back under another name; kChooseNewName asks for that name and
// kNameTaken refuses one reserved for another year.
inline const QString kNewNameCaption = QStringLiteral("الاسم الجديد للسنة الدراسية المحذوفة");
inline const QString kUnerase = QStringLiteral("نزع الحذف عن هذه السنة");
// Shown by archiveModeRefused. readyToShow makes that check first, so a user viewing an archived
// year gets this text even with no source year chosen.
inline const QString kArchiveMode = QStringLiteral("لا يمكن .. لأن السنة الدراسية التي تتصفحها الآن هي من الارشيف");
inline const QString kChooseErasedYear = QStringLiteral("قم بالضغط على السنة الدراسيةالمراد نزع الحذف عنها");
inline const QString kChooseNewName = QStringLiteral("قم باختيار الاسم الجديد للسنة الدراسية المراد نزع الحذف عنها");
inline const QString kConfirmUnerase = QStringLiteral("هل تريد حقا نزع الحذف عن هذه السنة الدراسية ؟");
inline const QString kNameTaken = QStringLiteral("غير ممكن .. الاسم الجديد المدخل محجوز لسنة أخرى جاري العمل بها");
// About the file of an erased year, where kYearFileMissing is about the database of a year still
// listed.
inline const QString kErasedFileMissing = QStringLiteral("غير ممكن ... السنة المراد نزع الحذف عنها لا يوجد ملفها في الارشيف");
// Clearing the current year.
inline const QString kClearButton = QStringLiteral("مسح محتويات السنة الجارية");
inline const QString kClearNote = QStringLiteral("يجب التنبيه إلى أنه في حالة انتهاء هذه السنة الدراسية والرغبة في فتح سنة دراسية جديدة يتوجب الذهاب إلى ركن المحاسبة والضغط على زر فتح سنة دراسية جديدة");
inline const QString kConfirmClear = QStringLiteral("هل تريد حذف محتويات هذه السنة حقا ");
// Has no suffix: the sentence ends with the name under which the old contents were stored, placed
// after the closing blank.
inline const QString kClearDonePrefix = QStringLiteral("تم مسح محتويات هذه السنة وتم تخزينها تحت الاسم ");
// Backup and restore.
inline const QString kBackupTitle = QStringLiteral("حفظ نسخة احتياطية لقواعد بيانات البرنامج");
// Asks for an earlier backup to be deleted from the chosen place first; kBackupFolderTaken repeats
// the advice when the place turns out to hold files.
inline const QString kBackupStep1 = QStringLiteral("إذا كنت قد قمت سابقا بحفظ نسخة احتياطية يتوجب حذف تلك النسخة من المكان الذي تريد أن تحفظ فيه هذه النسخة ");
inline const QString kBackupStep2 = QStringLiteral("قم بالضغط على زر اتمام العملية المقابل لحفظ نسخة احتياطية لقواعد بيانات البرنامج");
inline const QString kErasedDatabases = QStringLiteral("قواعد البيانات المحذوفة");
// The two wide gaps fall where the sentence would name the extension changed from and the one
// changed to. They belong to the text, so collapsing the blanks would alter its layout.
inline const QString kBackupStep3 = QStringLiteral("يتم حذف السنوات الدراسية بتغيير الامتداد من         إلى       وعليه فإنه لم يتم حذفها بالمعنى الصحيح فإذا كانت لديكم حاجة في تلك السنوات فيرجى الاشارة يصح على العبارة أعلاه");
inline const QString kRestoreTitle = QStringLiteral("إعادة نسخة احتياطية لقواعد بيانات البرنامج");
inline const QString kRestoreHeading = QStringLiteral("للتمكن من اعادة النسخة الاحتياطية بشكل صحيح يجب مراعات الآتي:ـ ");
inline const QString kRestoreStep1 = QStringLiteral("يجب ان تكون النسخة الاحتياطية تحت الاسم");
// Has wide gaps within the list of drives, kept like those of kBackupStep3. It closes with "as
// follows, for example", so an example path has to come after it.
inline const QString kRestoreStep2 = QStringLiteral("يجب ان تكون النسخة الاحتياطية موجودة على القرص الصلب      او     او افلاش         او      أو ماشابه    مباشرة اي بمعنى ان يكون مسارها كالتالي مثلا");
inline const QString kRestoreStep3 = QStringLiteral("يجب تحديد مكان النسخة الاحتياطية من هنا");
inline const QString kRestoreStep4 = QStringLiteral("قم بالضغط على زر اتمام العملية المقابل لاتمام عملية إعادة النسخة الاحتياطية لقواعد بيانات البرنامج");
inline const QString kFinish = QStringLiteral("اتمام العملية");
inline const QString kChooseBackupPlace = QStringLiteral("اختر المكان المطلوب للحفظ");
inline const QString kBackupCancelled = QStringLiteral("لقد قمت بالغاء علية النسخ");
inline const QString kSucceeded = QStringLiteral("لقد تمت العملية بنجاح");
inline const QString kBackupFailed = QStringLiteral("وقع خطأ اثناء حفظ النسخ الاحتياطي , الرجاء اعادة المحاولة");
inline const QString kRestoreCancelled = QStringLiteral("لقد قمت بالغاء عملية النسخ");
inline const QString kRestoreFailed = QStringLiteral("وقع خطأ اثناء اعادة النسخ الاحتياطي ربما يكون المسار خطأ, الرجاء اعادة المحاولة");
// Bringing data from a past year.
inline const QString kShowClassesOfBothYears = QStringLiteral("عرض أقسام السنتين الدراسيتين");
inline const QString kShowTeachersOfBothYears = QStringLiteral("عرض أساتذة السنتين الدراسيتين");
inline const QString kSourceClasses = QStringLiteral("أقسام السنة الدراسية المعاد منها");
inline const QString kTargetClasses = QStringLiteral("أقسام السنة الدراسية المعاد إليها");
inline const QString kSourceTeachers = QStringLiteral("أساتذة السنة الدراسية المعاد منها");
inline const QString kTargetTeachers = QStringLiteral("أساتذة السنة الدراسية المعاد إليها");
inline const QString kClassColumn = QStringLiteral("القسم");
inline const QString kStateColumn = QStringLiteral("الحالة");
// One of three close headings: this one reads "serial", kNumberColumn reads "number" and
// kSerialNumberColumn reads "serial number".
inline const QString kSerialColumn = QStringLiteral("التسلسلي");
inline const QString kNameColumn = QStringLiteral("الاسم");
inline const QString kPhoneColumn = QStringLiteral("الهاتف");
inline const QString kNumberColumn = QStringLiteral("الرقم");
// With kPending this gives the two states of a line: already in the target year, or about to be
// added to it.
inline const QString kPresent = QStringLiteral("موجود سلفا");
inline const QString kPending = QStringLiteral("قيد الإضافة");
inline const QString kConfirmBring = QStringLiteral("تأكيد عملية الاسترجاع");
inline const QString kChooseSourceYear = QStringLiteral("قم باختيار السنة الدراسية المعاد منها");
inline const QString kRemoveLine = QStringLiteral("هل تريد حذف هذا السطر");
// Takes a count and then kClassesBrought, kTeachersBrought or kStudentsBrought. With 3 classes the
// pieces are this prefix, "3" and " أقسام", the blanks on each side of the number coming from the
// pieces. The noun is fixed and does not change with the count.
inline const QString kBroughtPrefix = QStringLiteral("تم استرجاع ");
// Says that there are no classes at all, while kNoClassBrought says that none was brought because
// all were present already. The teachers' and students' texts come in the same pairs.
inline const QString kNoClasses = QStringLiteral("غير ممكن ... لاتوجد أقسام");
inline const QString kConfirmBringClasses = QStringLiteral("هل تريد حقا استرجاع هذه الأقسام");
inline const QString kClassesBrought = QStringLiteral(" أقسام");
inline const QString kNoClassBrought = QStringLiteral("لم يتم استرجاع أي قسم لأن جميع الأقسام موجودة سلفا");
inline const QString kNoTeachers = QStringLiteral("غير ممكن ... لايوجد أساتذة");
inline const QString kConfirmBringTeachers = QStringLiteral("هل تريد حقا استرجاع هؤلاء الأساتذة");
inline const QString kTeachersBrought = QStringLiteral(" أستاذ");
inline const QString kNoTeacherBrought = QStringLiteral("لم يتم استرجاع أي أستاذ لأن جميع الأساتذة موجودون سلفا");
inline const QString kClassStudents = QStringLiteral("تلاميذ القسم");
inline const QString kChooseTargetClass = QStringLiteral("يجب الضغط على القسم المعاد إليه");
inline const QString kNoStudents = QStringLiteral("غير ممكن ... لايوجد تلاميذ");
inline const QString kConfirmBringStudents = QStringLiteral("هل تريد حقا استرجاع هؤلاء التلاميذ");
inline const QString kStudentsBrought = QStringLiteral(" تلميذ ");
inline const QString kNoStudentBrought = QStringLiteral("لم يتم استرجاع أي تلميذ لأن جميع التلاميذ موجودون سلفا");
// First of three pieces: the serial number follows this one and the class that already holds the
// student follows kSerialHeld2. For serial 12 the sentence says that student 12 cannot be added
// because he is in that class, and kSerialHeld3 asks for him to be removed from the list before
// going on.
inline const QString kSerialHeld1 = QStringLiteral("لا يمكن إضافة التلميذ صاحب الرقم التسلسلي ");
inline const QString kSerialHeld2 = QStringLiteral(" إلى هذا القسم والسبب أنه موجود في القسم ");
inline const QString kSerialHeld3 = QStringLiteral(" لذا يجب حذفه من هذه القائمة للتمكن من مواصلة عملية استرجاع التلاميذ من الارشيف");
inline const QString kPendingMark = QStringLiteral("*");
// Restoring deleted students and teachers.
inline const QString kShowDeletedStudents = QStringLiteral("عرض التلاميذ المحذوفين");
inline const QString kShowDeletedTeachers = QStringLiteral("عرض الأساتذة المحذوفين");
inline const QString kSerialNumberColumn = QStringLiteral("الرقم التسلسلي");
// Spelled with a hamza, unlike kNameColumn, so replacing one with the other would change what the
// page shows.
inline const QString kNameCaption = QStringLiteral("الإسم");
inline const QString kUndeleteStudent = QStringLiteral("نزع الحذف عن هذا التلميذ");
inline const QString kUndeleteTeacher = QStringLiteral("نزع الحذف عن هذا الأستاذ");
inline const QString kChooseDeletedStudent = QStringLiteral("قم بالضغط على اسم التلميذ المراد نزع الحذف عنه");
inline const QString kChooseDeletedTeacher = QStringLiteral("قم بالضغط على اسم الأستاذ المراد نزع الحذف عنه");
inline const QString kConfirmUndeleteStudent = QStringLiteral("هل تريد حقا نزع الحذف عن هذا التلميذ؟");
inline const QString kConfirmUndeleteTeacher = QStringLiteral("هل تريد حقا نزع الحذف عن هذا الأستاذ ؟");
// Refusal of a page the user has no right to.
inline const QString &kDenied = sharedtexts::kDenied;

// Our own words, where the page had none: what a refused or failed step tells the office.
inline const QString kEraseNote = QStringLiteral(
    "حذف السنة الدراسية لا يتلفها، وإنما يغير امتداد ملفها من mdb إلى txt، فيخف حجم النسخ الاحتياطية، "
    "ويمكن استرجاعها عند الحاجة إليها أو إذا حذفت خطأ. وبعد تثبيت جديد للبرنامج لا يمكن استرجاع سنة محذوفة "
    "إلا إذا احتفظتم بنسخة احتياطية منها.");
// yearListProblem fills %1 with the list's file name and adds the error's own text on the next
// line.
inline const QString kYearListUnreadable = QStringLiteral("تعذرت قراءة قائمة السنوات الدراسية %1.");
// viewYear fills %1 with the year and returns before it touches the session, so the year on view
// stays the same.
inline const QString kViewFailed = QStringLiteral("تعذر عرض السنة الدراسية %1، ولم يتغير شيء.");
// The words "stayed as it was" rest on finishErase, which eraseYear runs before showing this.
inline const QString kEraseFailed = QStringLiteral("لم تتم ازالة السنة الدراسية %1 من الارشيف، وبقيت كما كانت.");
inline const QString kUneraseFailed = QStringLiteral("لم يتم نزع الحذف عن السنة الدراسية %1، وبقي كل شيء كما كان.");
// %1 is the file's name, not the year: eraseYear passes the erased file's name, so the user can
// find it in the folder.
inline const QString kFileTaken = QStringLiteral("غير ممكن .. الملف %1 موجود من قبل في مجلد البرنامج");
// For a clearing that was undone. Once the files are being swapped kClearUnfinished applies
// instead, because the contents no longer stay as they were.
inline const QString kClearFailed = QStringLiteral("لم يتم مسح محتويات السنة الدراسية %1، وبقيت كما كانت.");
// %1 is the year and %2 the name its contents were stored under. Chained arg calls fill the lowest
// number first, so the year has to be passed before the name.
inline const QString kClearUnfinished = QStringLiteral(
    "لم يكتمل مسح محتويات السنة الدراسية %1، وسيكتمل عند تشغيل البرنامج من جديد. وقد تم تخزين محتوياتها تحت الاسم %2");
// The backup stands whole at its place, but the disk did not confirm its last step.
inline const QString kBackupUnconfirmed = QStringLiteral(
    "النسخة الاحتياطية محفوظة كاملة في المكان %1، لكن القرص لم يؤكد حفظها. يستحسن حفظ نسخة أخرى في مكان آخر.");
// The place chosen for a backup already holds one, whole: it stays as it is.
inline const QString kPlaceHoldsBackup = QStringLiteral(
    "المكان %1 يحتوي على نسخة احتياطية كاملة لقواعد بيانات البرنامج، ولم يتغير فيها شيء. اختر مكانا آخر للنسخة الجديدة.");
// Covers a place that holds files of some kind; kPlaceHoldsBackup is the text for one that holds a
// complete backup, and offers only another place.
inline const QString kBackupFolderTaken =
    QStringLiteral("المكان %1 يحتوي على ملفات، احذف النسخة السابقة منه أو اختر اسما آخر.");
inline const QString kChooseRestoreFolder = QStringLiteral("اختر مجلد النسخة الاحتياطية");
inline const QString kBrowse = QStringLiteral("اختيار المجلد");
inline const QString kCopying = QStringLiteral("جار نسخ قواعد البيانات، يرجى الانتظار...");
inline const QString kCancel = QStringLiteral("الغاء");
// This and the next two refuse a file on different grounds: it is not one of the backup's files,
// it holds items the program does not create, or its tables or indexes do not match.
inline const QString kNotOurFile = QStringLiteral("الملف %1 ليس من ملفات النسخة الاحتياطية لهذا البرنامج.");
inline const QString kForeignContent = QStringLiteral("الملف %1 يحتوي على عناصر لا ينشئها هذا البرنامج.");
inline const QString kSchemaDiffers = QStringLiteral("جداول الملف %1 أو فهارسه لا تطابق ما ينشئه هذا البرنامج.");
inline const QString kNoYearList = QStringLiteral("المجلد لا يحتوي على قائمة السنوات الدراسية %1.");
// Here the list is present but names no current year; kNoYearList is for a folder without the
// list.
inline const QString kNoYearInUse = QStringLiteral("قائمة السنوات الدراسية في النسخة الاحتياطية لا تحدد السنة الجارية.");
// Promises that nothing was brought, so it fits only when the whole change was rolled back.
inline const QString kBringFailed = QStringLiteral("لم يتم استرجاع أي شيء، وبقيت السنة الدراسية كما كانت.");
inline const QString kSourceUnreadable = QStringLiteral("تعذرت قراءة السنة الدراسية %1.");
// Concerns the current year, which needs two databases; kListedYearMissing is for a year that the
// list mentions and that lacks its single one.
inline const QString kYearFilesMissing =
    QStringLiteral("النسخة الاحتياطية لا تحتوي على قاعدتي بيانات السنة الدراسية الجارية %1.");
inline const QString kListedYearMissing =
    QStringLiteral("قائمة السنوات الدراسية في النسخة الاحتياطية تذكر السنة الدراسية %1، ولا تحتوي النسخة على قاعدة بياناتها.");
inline const QString kFileTooLarge = QStringLiteral("حجم الملف %1 يتجاوز ما يمكن أن تحتويه قاعدة بيانات سنة دراسية.");
// %1 is the backup's date and %2 the current year, whose entries made after that date will be
// lost. The order of the arguments matters, as both are plain text to arg.
inline const QString kConfirmRestore = QStringLiteral(
    "ستحل النسخة الاحتياطية المؤرخة في %1 محل قواعد بيانات البرنامج كلها، وسيضيع كل ما سجل في السنة الدراسية "
    "الجارية %2 بعد هذا التاريخ. هل تريد حقا اعادة هذه النسخة الاحتياطية ؟");
// The folder gets a line of its own between the two breaks, which keeps a left-to-right path out
// of the right-to-left sentences.
inline const QString kRestoreKeptAside =
    QStringLiteral("حفظت قواعد البيانات التي حلت محلها النسخة الاحتياطية في المجلد:\n%1\nوسيعاد تشغيل البرنامج الآن.");
inline const QString kRestoreUnfinished =
    QStringLiteral("لم تكتمل اعادة النسخة الاحتياطية، وستكتمل عند تشغيل البرنامج من جديد.");

} // namespace qalvor::years::texts
