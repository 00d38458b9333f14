/*
 * Builds a whole school year in a folder: classes, subjects, students, marks, absences, teachers,
 * and a year of receipts, expenses, bank and partner movements. Enrolments and bookings go through
 * the application's own operations, while marks and absences are written in bulk. One seeded
 * random generator runs through the steps that draw values, so adding, removing or moving a draw
 * changes the data made after it. Dates are counted from two fixed days, and a refused step
 * throws, leaving the folder partly filled.
 */
#include "schoolgenerator.h"

#include "schoolstorage.h"
#include "teacherschool.h"

#include "administration/institutionsettings.h"
#include "administration/partnerstorage.h"
#include "bank/bankbooking.h"
#include "bank/bankdesk.h"
#include "expenses/expensebooking.h"
#include "fees/feebooking.h"
#include "ledger/codestorage.h"
#include "ledger/ledgertexts.h"
#include "ledger/posting.h"
#include "ledger/yearopening.h"
#include "partnercash/partneraccount.h"
#include "classes/classstorage.h"
#include "classes/subjects.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/installation.h"
#include "core/prompter.h"
#include "core/schoolmonths.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "students/enrolment.h"
#include "students/marksrule.h"
#include "students/photograph.h"
#include "students/recomputation.h"
#include "students/studentstexts.h"
#include "shell/reportcatalog.h"
#include "students/classupkeep.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace qalvor::bench {
namespace {

// Nobody answers: the generator and the crash test's child run without a window.
class SilentPrompter final : public Prompter {
public:
    void showMessage(const QString &, Icon, const QString &) override {}
    // Each question is answered yes, so an operation that asks for confirmation goes ahead. Input
    // and file choices below come back empty.
    bool showYesNo(const QString &, Icon, const QString &, Answer) override { return true; }
    std::optional<QString> showInput(const QString &, const QString &, const QString &, Entry) override { return {}; }
    QString showOpenFile(const QString &, const QString &) override { return {}; }
    QString showSaveFile(const QString &, const QString &) override { return {}; }
    QString showFolder(const QString &) override { return {}; }
};

const QString kInstitutionName = QStringLiteral("مدرسة المستقبل");

// Counts from zero, so 0 gives the class numbered 1. addMarks reads the number back from after the
// space, so the form of one word, one space and a number must stay.
QString className(int c)
{
    return QStringLiteral("قسم %1").arg(c + 1);
}

// Subjects, marks and absences each rebuild the name from the index, so they agree only while they
// all come through here.
QString subjectName(int s)
{
    return QStringLiteral("مادة %1").arg(s + 1);
}

// What the later steps need to know of an enrolled student. Marks, absences and receipts copy
// these values, so their rows match a student that enrolment accepted.
struct Student {
    QString cla;
    QString num;
    QString nom;
    QString ser;
};

// The text is evaluated even when the check passes. Callers with a QString pass it through
// qPrintable, whose buffer lasts until the call ends, long enough to be copied into the exception.
void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("school generator: ") + what);
}

// A picture of about 100 KB that does not compress, as a photograph does.
QByteArray largePhotograph(std::mt19937 &random)
{
    // 185 x 185 pixels of three bytes make 102,675 bytes of noise, which PNG, being lossless, can
    // hardly shrink.
    QImage image(185, 185, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        // A line holds 555 bytes of pixels, but QImage aligns lines to four bytes, so each line is
        // addressed on its own and the padding byte is left alone.
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x)
            line[x] = static_cast<uchar>(random());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The institution tab saved as the office saves it first in a new school: the name, the school year,
// the institution percent and the year's first and last day.
void saveInstitutionTab(YearDatabase &year)
{
    // The last day is one year on less a day: 15 September 2012 gives 14 September 2013.
    const administration::InstitutionForm form{kInstitutionName,
                                               administration::calendarYear(year, yearfiles::schoolYearOf(schoolToday())),
                                               kInstitutionPercent, yearStart(), yearStart().addYears(1).addDays(-1)};
    require(!administration::checkInstitution(form), "institution settings refused");
    administration::saveInstitution(year, form);
}

QList<Student> enrolStudents(AppContext &context, const SchoolSize &size, std::mt19937 &random)
{
    // The picture is made once and shared by the students who get it. It is drawn only for
    // realistic photographs, so the same seed gives different students with and without them.
    const QByteArray photograph = size.realisticPhotographs ? largePhotograph(random) : QByteArray();
    QList<Student> students;
    for (int c = 0; c < size.classes; ++c) {
        for (int n = 1; n <= size.studentsPerClass; ++n) {
            // The serial is asked for anew after the previous student has been stored, and the
            // same value goes into the enrolment and the returned list.
            const auto serial = students::nextSerial(context.year()).serial;
            require(serial.has_value(), "no serial");
            // Braced values are evaluated from left to right, so the sex is drawn before the eight
            // digits, whatever the compiler. The digits are padded with zeros: 42 gives
            // 0500000042. The number built from 100000 stays distinct while a class has fewer than
            // 1000 students: class index 2, student 7 gives 102007.
            students::EnrolmentForm form{className(c), QString::number(n), QStringLiteral("تلميذ %1-%2").arg(c + 1).arg(n),
                                         random() % 2 ? students::texts::kBoy : students::texts::kGirl,
                                         QStringLiteral("05%1").arg(random() % 100000000, 8, 10, QLatin1Char('0')),
                                         QString::number(100000 + c * 1000 + n), QStringLiteral("وهران"),
                                         QStringLiteral("01/01/2005"), yearStart()};
            // Without realistic photographs each student gets the same five bytes. With them, each
            // tenth number in a class gets the large picture and the others the default one for
            // their sex; a class of 50 has five large ones.
            const QByteArray photo = !size.realisticPhotographs ? QByteArray("photo")
                : n % 10 == 0                                   ? photograph
                                                                : students::defaultPhoto(form.sex);
            require(students::enrol(context.year(), form, *serial, photo) == students::EnrolOutcome::Done,
                    "enrolment refused");
            students.append({form.cla, form.number, form.name, *serial});
        }
    }
    return students;
}

// Marks run from 0 to 20 in steps of a half: a draw of 33 gives 16.5 and one of 40 gives 20.
QString randomMark(std::mt19937 &random)
{
    return QString::number(random() % 41 / 2.0);
}

// Gathers one card per student and one marks row per student and subject, then writes them in a
// single call. Two students with three subjects give two cards and six marks rows.
void addMarks(const Database &db, const SchoolSize &size, const QList<Student> &students, std::mt19937 &random)
{
    QList<storage::MarksRow> marks;
    QList<storage::CardRow> cards;
    for (const Student &student : students) {
        // The part after the space is the class number, so the class numbered 3 gives 3; a name
        // without a space would give 0.
        const int classNumber = student.cla.section(u' ', 1).toInt();
        cards.append({classNumber, student.cla, student.num, student.nom, student.ser});
        for (int s = 0; s < size.subjects; ++s) {
            // The last value repeats the 1 + s % 4 with which generateSchool saves the subject, so
            // the two must change together. The empty lists and the average are filled in below.
            storage::MarksRow row{student.cla, student.num, subjectName(s), {}, {}, {}, student.nom, student.ser,
                                  QString::number(1 + s % 4)};
            // Only the tests are put in here, because only the tests average is taken from the
            // result; exam marks go straight into the row.
            students::SubjectMarks typed;
            for (int t = 0; t < students::kTestCount; ++t) {
                typed.tests.at(t) = randomMark(random);
                row.tests << typed.tests.at(t);
            }
            for (int e = 0; e < students::kExamCount; ++e)
                row.exams << randomMark(random);
            // The recomputation keeps a stored tests average, so the rows carry the one the marks rule gives.
            row.md = students::computeSubject(typed, {}).testsAverage;
            marks.append(row);
        }
    }
    storage::addMarks(db, marks, cards);
    // The rows written in bulk get their figures from the marks rule, and a second pass must find
    // nothing left to change.
    students::recomputeAverages(db);
    const students::RecomputationCount again = students::recomputeAverages(db);
    require(again.marksRows == 0 && again.reportCardsChanged == 0, "marks written in bulk do not follow the marks rule");
}

QString dayOfYear(std::mt19937 &random)
{
    // There are 288 days between the two dates, and the remainder by 289 gives 0 to 288, so both
    // the first and the last day can be drawn.
    const qint64 days = yearStart().daysTo(schoolToday());
    return yearStart().addDays(static_cast<qint64>(random() % (days + 1))).toString(Qt::ISODate);
}

void addAbsences(const Database &db, const SchoolSize &size, const QList<Student> &students, std::mt19937 &random)
{
    QList<storage::AbsenceRow> absences;
    // The check for an empty list comes before the draw, which would otherwise take a remainder by
    // zero. Nothing keeps two absences from falling on the same student, day and hour.
    for (int i = 0; i < size.absences && !students.isEmpty(); ++i) {
        const Student &student = students.at(random() % students.size());
        // Lessons start from 8 to 15 and last one hour, written with two digits: a draw of 0 gives
        // 08 and 09.
        const int hour = 8 + static_cast<int>(random() % 8);
        absences.append({student.cla, student.num, student.nom, dayOfYear(random),
                         QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')),
                         QStringLiteral("%1").arg(hour + 1, 2, 10, QLatin1Char('0')),
                         subjectName(static_cast<int>(random() % size.subjects))});
    }
    storage::addAbsences(db, absences);
}

ledger::PostingRequest receipt(const Student &student, int number, int accountRows, const QDate &date,
                                 std::mt19937 &random)
{
    using ledger::Field;
    ledger::PostingRequest request;
    request.form = ledger::Form::Student;
    request.date = date;
    // One of 1000, 1500, 2000, 2500 or 3000. Three account rows at 1500 make a receipt of 4500;
    // with no account rows the receipt still takes in one month.
    const int monthly = 1000 + static_cast<int>(random() % 5) * 500;
    auto &f = request.fields;
    // The receipt takes in what its account rows pay, as the payment corner books it.
    f[Field::Amount] = QString::number(monthly * std::max(1, accountRows));
    // The code that generateSchool adds for students; it has to exist before receipts are posted.
    f[Field::Code] = QStringLiteral("11");
    f[Field::Serial] = student.ser;
    f[Field::ClassName] = student.cla;
    f[Field::NumberInClass] = student.num;
    f[Field::Name] = student.nom;
    f[Field::State] = ledger::texts::kStateComplete;
    f[Field::PendingLines] = QStringLiteral("1");
    // The receipt's own month follows its number, starting over at the end of the list. The
    // account rows instead start from the first month, so the two can differ.
    const QList<schoolmonths::Month> &months = schoolmonths::months();
    f[Field::Months] = months.at(number % months.size()).name;
    f[Field::Receipt] = QString::number(number);
    QList<fees::StudentAccountRow> rows;
    for (int r = 0; r < accountRows; ++r) {
        // Each row names a school month and carries its number, as the payment corner writes them.
        const schoolmonths::Month &month = months.at(r % months.size());
        rows.append({student.ser, student.cla, student.num, student.nom, QString::number(monthly), QStringLiteral("0"),
                     ledger::texts::kStateComplete, QString::number(number), month.name, QString::number(monthly),
                     QString::number(monthly), QStringLiteral("0"), QString::number(month.number), date.toString(Qt::ISODate)});
    }
    // The account rows travel inside the request, so the caller posts the receipt and its rows
    // with one call.
    request.pages = fees::studentPaymentWork(rows);
    return request;
}

ledger::PostingRequest expense(int number, const QDate &date, std::mt19937 &random)
{
    ledger::PostingRequest request;
    request.form = ledger::Form::Expense;
    request.date = date;
    // Amounts run from 50 to 499, below the smallest receipt of 1000.
    request.fields[ledger::Field::Amount] = QString::number(50 + random() % 450);
    request.fields[ledger::Field::Code] = QStringLiteral("31");
    request.fields[ledger::Field::Statement] = QStringLiteral("مصروف %1").arg(number);
    request.pages = expenses::expenseWork();
    return request;
}

// Books the opening cash of 10,000,000 cents first, so there is money in hand before the first
// expense. Each posting must be accepted before the next is made, and one refusal ends the run
// with the ledger's own message.
void bookTheYear(AppContext &context, const SchoolSize &size, const QList<Student> &students, std::mt19937 &random)
{
    const ledger::Booker booker{kSchoolUser, context.now()};
    const Database &db = context.year().withCards();
    // The year opened as the new year opens it, with the cash the past year left.
    bank::bookOpening(db, {yearfiles::schoolYearOf(yearStart().addYears(-1)), yearStart(), QStringLiteral("08:00:00"), Money(),
                           Money(), Money::fromCents(10000000)});
    const int total = size.receipts + size.expenses;
    const qint64 days = yearStart().daysTo(schoolToday());
    int receipts = 0;
    int expenses = 0;
    // A receipt is due while its share so far is not ahead of the position. With two receipts and
    // one expense, position 0 takes a receipt; at position 1, 1 x 3 exceeds 1 x 2, so an expense
    // follows; position 2 takes the last receipt because the expenses are used up. The products
    // are widened because large counts would overflow an int.
    for (int i = 0; i < total; ++i) {
        // Dates never go backwards: they start on the first day, and halfway through the postings
        // 144 days have passed, which is 6 February 2013.
        const QDate date = yearStart().addDays(days * i / qMax(1, total));
        // Receipts and expenses interleave in their proportions, so that the balance never runs dry.
        const bool isReceipt = expenses >= size.expenses
            || (receipts < size.receipts && static_cast<long long>(receipts) * total <= static_cast<long long>(i) * size.receipts);
        const ledger::PostingRequest request = isReceipt
            ? receipt(students.at(random() % students.size()), ++receipts, size.accountRowsPerReceipt, date, random)
            : expense(++expenses, date, random);
        const ledger::Outcome outcome = ledger::post(db, request, booker);
        require(outcome.done(), qPrintable(outcome.message));
    }
}

// The bank's year, booked from its tab: mostly deposits, a withdrawal in four and a capital
// contribution in fifty, small enough for the cash box and the bank to hold them.
void bookTheBank(AppContext &context, int count, std::mt19937 &random)
{
    const ledger::Booker booker{kSchoolUser, context.now()};
    const qint64 days = yearStart().daysTo(schoolToday());
    for (int i = 0; i < count; ++i) {
        const QDate date = yearStart().addDays(days * i / qMax(1, count));
        // The kind picks both the code and the operation's name. The first eight operations get 2,
        // 1, 1, 0, 1, 1, 1, 0, so a contribution and two deposits come before the first
        // withdrawal. The two remainder tests cannot both hold, as multiples of 50 are even and
        // the withdrawals fall on odd positions.
        const int kind = i % 50 == 0 ? 2 : (i % 4 == 3 ? 0 : 1);
        const bank::BankEntry entry{QString::number(51 + kind), QStringLiteral("عملية بنكية %1").arg(i + 1),
                                    QString::number(10 + random() % 40), ledger::texts::kBankOperations.at(kind), date};
        const ledger::Outcome outcome = bank::saveBankOperation(context.year(), entry, booker);
        require(outcome.done(), qPrintable(outcome.message));
    }
}

// The partners' year, booked from their tab under their own code: the cash box pays a partner and is
// paid by one in turn, in small sums, among four partners.
void bookThePartners(AppContext &context, int count, std::mt19937 &random)
{
    const ledger::Booker booker{kSchoolUser, context.now()};
    const Database &db = context.year().withCards();
    // The movements below are all booked under this code, so it is added before them.
    storage::addCode(db, 41, QStringLiteral("حساب الشريك"), ledger::texts::kPartners);
    // Keeps the numbers addPartner gives back, since the movements name a partner by that number.
    // The names are rebuilt from the same position and must match those stored here.
    QStringList partners;
    for (int p = 1; p <= 4; ++p)
        partners << QString::number(administration::addPartner(db, QStringLiteral("شريك المؤسسة %1").arg(p), QStringLiteral("25"),
                                                               QStringLiteral("0660000000")));
    const qint64 days = yearStart().daysTo(schoolToday());
    for (int i = 0; i < count; ++i) {
        // Even positions are paid by the partner, odd ones by the cash box. With four partners
        // taken in turn, the first and third always pay and the second and fourth are always paid.
        const QString payer = i % 2 ? ledger::texts::kPayerCash : ledger::texts::kPayerPartner;
        const partnercash::PartnerForm form{partners.at(i % partners.size()), QStringLiteral("شريك المؤسسة %1").arg(i % partners.size() + 1),
                                            QStringLiteral("41"), QString::number(20 + random() % 80), payer,
                                            yearStart().addDays(days * i / qMax(1, count))};
        const ledger::Outcome outcome = partnercash::recordMovement(context.year(), form, booker);
        require(outcome.done(), qPrintable(outcome.message));
    }
}

} // namespace

SchoolSize largeSchool()
{
    // The values fill the fields in the order SchoolSize declares them, so a field inserted there
    // would shift these numbers. The last two counts are set by name.
    SchoolSize size{60, 50, 12, 20000, 100, 20000, 30000, 10, 70000};
    size.bankOperations = 2000;
    size.partnerMovements = 1000;
    return size;
}

SchoolSize smallSchool()
{
    return {2, 8, 3, 20, 3, 30, 10, 2, 10};
}

// Works on a copy, so the caller's size stays as it was. Students per class, subjects and account
// rows per receipt are not scaled; the number of students changes through the classes alone.
SchoolSize scaled(SchoolSize size, double factor)
{
    // Adding a half before cutting rounds to the nearest whole number: 100 by 0.125 is 12.5 and
    // gives 13. Two classes by 0.1 would give 0 and are held at 1 below, as are the teachers.
    const auto times = [factor](int count) { return static_cast<int>(count * factor + 0.5); };
    size.classes = std::max(1, times(size.classes));
    size.absences = times(size.absences);
    size.teachers = std::max(1, times(size.teachers));
    size.registerLines = times(size.registerLines);
    size.receipts = times(size.receipts);
    size.expenses = times(size.expenses);
    size.bankOperations = times(size.bankOperations);
    size.partnerMovements = times(size.partnerMovements);
    return size;
}

// A fixed day in place of the computer's clock, so the generated dates do not depend on when the
// generator runs. The context's clock stands at ten o'clock on this day.
QDate schoolToday()
{
    return QDate(2013, 6, 30);
}

// Must stay before schoolToday, because the bookings and absences are spread over the days between
// them.
QDate yearStart()
{
    return QDate(2012, 9, 15);
}

// Opens a school that is already installed in the folder, with a session set up in code instead of
// a login. generateSchool therefore installs first; countSchool expects the folder to be ready.
std::unique_ptr<AppContext> schoolContext(const QString &folder)
{
    auto context = std::make_unique<AppContext>(folder, std::make_unique<SilentPrompter>(),
                                                [] { return QDateTime(schoolToday(), QTime(10, 0)); });
    context->setTimeScale(0);
    context->setOpener([](const QString &) {});
    context->setReports(&reports::standardReports());
    const QString year = yearfiles::schoolYearOf(schoolToday());
    context->session().setStartYear(year);
    context->session().setPanel(Session::Year, year);
    context->session().setPanel(Session::Institution, kInstitutionName);
    // Logged in as the school's first user, who holds every right: the operations that read the
    // user's right again find it, as they do for the office.
    for (int right = Session::RightAdministration; right <= Session::RightArchives; ++right)
        context->session().setPanel(right, QStringLiteral("1"));
    // The same name that generateSchool installs and that the bookings carry as their booker.
    context->session().setPanel(Session::User, kSchoolUser);
    context->session().setLoggedIn(true);
    return context;
}

void generateSchool(const QString &folder, const SchoolSize &size, unsigned seed)
{
    // The C++ standard fixes the numbers std::mt19937 gives for a seed. The draws take plain
    // remainders of them, so they do not depend on a library's distributions, which may differ.
    std::mt19937 random(seed);
    installation::install(folder, {kInstitutionName, kSchoolUser, kSchoolPassword, schoolToday()});
    const auto context = schoolContext(folder);
    const Database &db = context->year().withCards();
    storage::skipDiskSync(db);
    saveInstitutionTab(context->year());
    ledger::setPickerMode(context->year(), 1);
    storage::addCode(db, 11, QStringLiteral("رسوم التلاميذ"), ledger::texts::kStudents);
    storage::addCode(db, 31, QStringLiteral("مصروفات عامة"), ledger::texts::kExpenses);
    storage::addCode(db, 21, QStringLiteral("أجور الأساتذة"), ledger::texts::kTeachers);
    // The position in the list gives codes 51, 52 and so on, the same sum by which bookTheBank
    // finds its code.
    for (int kind = 0; kind < ledger::texts::kBankOperations.size(); ++kind)
        storage::addCode(db, 51 + kind, QStringLiteral("البنك: ") + ledger::texts::kBankOperations.at(kind), ledger::texts::kBank,
                         ledger::texts::kBankOperations.at(kind));
    // Classes and their subjects are stored before enrolment, since the students and marks below
    // refer to them by name.
    for (int c = 0; c < size.classes; ++c) {
        classes::insertClass(db, className(c));
        for (int s = 0; s < size.subjects; ++s) {
            const classes::SubjectEntry entry{className(c), subjectName(s), QString::number(1 + s % 4),
                                              QString::number(size.subjects), 0};
            require(classes::saveSubject(context->year(), entry, students::classUpkeep()) == classes::SubjectOutcome::Done, "subject refused");
        }
    }
    const QList<Student> students = enrolStudents(*context, size, random);
    addMarks(context->year().withCards(), size, students, random);
    addAbsences(context->year().withCards(), size, students, random);
    QStringList classNames;
    for (int c = 0; c < size.classes; ++c)
        classNames << className(c);
    addTeachersWithRegisters(context->year(), size.teachers, size.registerLines, classNames, yearStart(),
                             schoolToday());
    // This comes before the bank and the partners because it books the opening cash, and deposits
    // and payments to partners take money out of the cash box.
    bookTheYear(*context, size, students, random);
    bookTheBank(*context, size.bankOperations, random);
    bookThePartners(*context, size.partnerMovements, random);
}

SchoolCounts countSchool(const QString &folder)
{
    // A fresh context is opened on the folder, so the counts come from what was stored there. The
    // tables with the cards prefix are reached through the same connection, hence withCards.
    const auto context = schoolContext(folder);
    const Database &db = context->year().withCards();
    return {storage::countRows(db, QStringLiteral("Tetudiants")), storage::countRows(db, QStringLiteral("cards.Tnni")),
            storage::countRows(db, QStringLiteral("Tnotes")),     storage::countRows(db, QStringLiteral("cards.Tbulletin")),
            storage::countRows(db, QStringLiteral("Tabsences")),  storage::countRows(db, QStringLiteral("Tprofesseurs")),
            storage::countRows(db, QStringLiteral("Tpresences")),
            storage::countRows(db, QStringLiteral("Tcaisse")),    storage::countRows(db, QStringLiteral("Tjournal")),
            storage::countRows(db, QStringLiteral("Tcompteetudiants"))};
}

} // namespace qalvor::bench
