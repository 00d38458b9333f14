/*
 * Lists the students of a class in either year, queues picked ones in a list, and writes the
 * waiting ones into a class of the receiving year. bringStudents works in two passes: it first
 * reads the full source rows by serial, then switches to the receiving year and inserts in one
 * transaction. SerialHolders stops that pass at the first serial already held there. The cell
 * order set by studentCells and pickStudent is the one newStudent reads back.
 */
#include "years/bringstudents.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/gridsort.h"
#include "core/prompter.h"
#include "years/bringshow.h"
#include "years/picklist.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"
#include "years/yearswitch.h"

#include <QHash>

#include <algorithm>

namespace qalvor::years {
namespace {

namespace storage = students::storage;

// Nothing means the year could not be read; an empty list means it was read and the class has no
// live students.
std::optional<Students> classStudents(AppContext &context, const QString &year, const QString &cla)
{
    Students listed;
    if (!readYear(context, year, [&](const Database &db) { listed = storage::liveStudentsOf(db, cla); }))
        return std::nullopt;
    std::stable_sort(listed.begin(), listed.end(), [](const storage::ListedStudent &a, const storage::ListedStudent &b) {
        return gridsort::lessThan(a.num, b.num);
    });
    return listed;
}

bool sourceChosenOrTell(AppContext &context, const QString &source)
{
    if (source.isEmpty())
        context.prompter().error(texts::kChooseSourceYear);
    return !source.isEmpty();
}

// The serials the receiving year holds, by text and by value, with the class of the first holder.
class SerialHolders {
public:
    explicit SerialHolders(const QList<storage::SerialHolder> &holders)
    {
        for (const storage::SerialHolder &holder : holders)
            hold(holder.ser, holder.cla);
    }
    void hold(const QString &ser, const QString &cla)
    {
        // The check matters because QHash::insert replaces an existing value, and the first
        // holder's class is the one to keep.
        if (!m_byText.contains(ser))
            m_byText.insert(ser, cla);
        // A numeric serial is also kept by value, so "007" and "7" count as the same serial; one
        // that is not a number is kept by text only.
        bool digits = false;
        const qint64 value = ser.toLongLong(&digits);
        if (digits && !m_byValue.contains(value))
            m_byValue.insert(value, cla);
    }
    std::optional<QString> classOf(const QString &ser) const
    {
        // The exact text wins over the value. With "0042" held, asking for "42" misses here and is
        // found below under 42.
        if (const auto it = m_byText.constFind(ser); it != m_byText.cend())
            return *it;
        bool digits = false;
        const qint64 value = ser.toLongLong(&digits);
        // A failed conversion gives 0, so without the digits test a serial such as "A1" would
        // match a held "0".
        if (const auto it = m_byValue.constFind(value); digits && it != m_byValue.cend())
            return *it;
        return std::nullopt;
    }

private:
    QHash<QString, QString> m_byText;
    QHash<qint64, QString> m_byValue;
};

struct Refusal {
    QString serial;
    QString cla;
};

QString refusalText(const Refusal &refusal)
{
    return texts::kSerialHeld1 + leftToRight(refusal.serial) + texts::kSerialHeld2 + refusal.cla + texts::kSerialHeld3;
}

// The name and serial come from the list's cells, the other personal details from the source row.
// Without a source row the student is still built, with those details left at their defaults.
storage::NewStudent newStudent(const QString &cla, qint64 number, const QStringList &cells,
                               const std::optional<storage::StudentRow> &past, const QDate &today)
{
    storage::NewStudent student;
    student.form.cla = cla;
    student.form.number = QString::number(number);
    student.form.name = cells.value(2);
    student.form.enrolled = today;
    student.serial = cells.value(kStudentSerialCell);
    student.classNumber = number;
    student.photo = QByteArrayLiteral("01");
    if (past) {
        student.form.sex = past->sex;
        student.form.phone = past->tel;
        student.form.nationalNumber = past->adr;
        // An empty photo in the source row leaves the default set above in place.
        if (!past->pho.isEmpty())
            student.photo = past->pho;
    }
    return student;
}

} // namespace

std::optional<Students> sourceClassStudents(AppContext &context, const QString &source, const QString &cla)
{
    if (!sourceChosenOrTell(context, source))
        return std::nullopt;
    return classStudents(context, source, cla);
}

std::optional<Students> targetClassStudents(AppContext &context, const QString &source, const QString &target,
                                            const QString &cla)
{
    // The source year is only required to be chosen; the students listed come from the receiving
    // year.
    if (!sourceChosenOrTell(context, source))
        return std::nullopt;
    return classStudents(context, target, cla);
}

QStringList studentCells(const storage::ListedStudent &student)
{
    return {QString::number(student.aut), student.num, student.nom, student.ser};
}

void pickStudent(AppContext &context, const QString &targetClass, PickList &list, const storage::ListedStudent &student)
{
    if (targetClass.isEmpty()) {
        context.prompter().error(texts::kChooseTargetClass);
        return;
    }
    // The pending mark stands in the cells until bringStudents gives the row its number. The class
    // is not stored with the row: the one passed to bringStudents decides where it goes.
    list.pick({QString(), texts::kPendingMark, student.nom, student.ser});
}

void bringStudents(AppContext &context, const QString &source, const QString &target, const QString &targetClass,
                   PickList &list)
{
    Prompter &prompter = context.prompter();
    if (!sourceChosenOrTell(context, source))
        return;
    if (list.rows().isEmpty()) {
        prompter.error(texts::kNoStudents);
        return;
    }
    if (!prompter.askYesNo(texts::kConfirmBringStudents, Prompter::Icon::Information, Prompter::Answer::No)
        || !archivesRightHeldOrTell(context))
        return;
    const QList<int> waiting = list.pendingRows();
    if (waiting.isEmpty()) {
        prompter.information(texts::kNoStudentBrought);
        return;
    }

    // The source rows first, in one read of the source year.
    QHash<QString, std::optional<storage::StudentRow>> past;
    // This read ends before the switch to the receiving year below, so only one of the two is the
    // working year at a time. If it fails, nothing has been written.
    if (!readYear(context, source, [&](const Database &db) {
            for (const int row : waiting) {
                const QString ser = list.rows().at(row).cells.value(kStudentSerialCell);
                past.insert(ser, storage::firstStudentWithSerial(db, ser));
            }
        }))
        return;

    QList<std::pair<int, qint64>> brought;
    std::optional<Refusal> refusal;
    try {
        WorkingYearSwitch to(context, target);
        const Database &db = to.db();
        Transaction transaction(db);
        // Loaded once for the whole pass, then kept up to date by hold() after each insert.
        SerialHolders holders(storage::serialHolders(db));
        for (const int row : waiting) {
            const QStringList &cells = list.rows().at(row).cells;
            const QString ser = cells.value(kStudentSerialCell);
            // A held serial ends the loop without an error, so the commit below still keeps the
            // rows before it. With three rows waiting and the second one held, the first is
            // brought, and the second and third stay waiting.
            if (const auto cla = holders.classOf(ser)) {
                refusal = Refusal{ser, *cla};
                break;
            }
            // Read again for each row because the previous insert raises it: if the highest number
            // is 14, the first row gets 15 and the next 16.
            const qint64 number = storage::highestLiveNumber(db, targetClass) + 1;
            storage::insertStudent(db, newStudent(targetClass, number, cells, past.value(ser), context.today()));
            // A later waiting row with the same serial is then refused, naming the target class.
            holders.hold(ser, targetClass);
            brought.append({row, number});
        }
        transaction.commit();
    } catch (const DatabaseError &error) {
        qWarning("bring students: %s", error.what());
        prompter.error(userMessage(error, texts::kBringFailed));
        return;
    }
    // Done after the commit, so a database error leaves the rows waiting and without a number.
    for (const auto &[row, number] : brought)
        list.markBrought(row, kStudentNumberCell, QString::number(number));
    // Both messages can follow one bring: first the serial that stopped it, then the count of
    // those brought before it.
    if (refusal)
        prompter.error(refusalText(*refusal));
    if (!brought.isEmpty())
        prompter.information(texts::kBroughtPrefix + QString::number(brought.size()) + texts::kStudentsBrought);
}

} // namespace qalvor::years
