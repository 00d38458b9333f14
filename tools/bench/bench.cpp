// The large-school benchmark: builds a school with the generator and times each everyday action next
// to the same reads and writes done with plain SQLite.

#include "benchstorage.h"
#include "schoolgenerator.h"

#include "cashdesk/cashmovement.h"
#include "cashdesk/cashposting.h"
#include "cashdesk/cashreversal.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "platform/reportrenderer.h"
#include "platform/widgets/applicationlook.h"
#include "shell/widgets/mainwindow.h"
#include "platform/reportservice.h"
#include "students/classlistreport.h"
#include "students/classliststorage.h"
#include "students/enrolment.h"
#include "students/markentry.h"
#include "students/marksview.h"
#include "students/recomputation.h"
#include "students/roster.h"
#include "students/studentrecord.h"
#include "students/studentstexts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace qalvor;

namespace {

double medianMs(int runs, const std::function<void()> &action)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Only the lines whose title holds this text are measured; empty, all of them.
QString onlyLines;

bool wanted(const char *what)
{
    return QString::fromUtf8(what).contains(onlyLines);
}

void line(const char *what, double ms, double floorMs, const char *goal)
{
    std::printf("%-44s %9.2f ms   plain SQLite %8.2f ms   ratio %6.1f   goal %s\n", what, ms, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0, goal);
    std::fflush(stdout);
}

void require(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

void measure(const QString &folder, int runs)
{
    std::unique_ptr<AppContext> context = bench::schoolContext(folder);
    const Database &db = context->year().withCards();
    const QString yearFile = db.fileOf(QStringLiteral("main"));
    const QString cardsFile = db.fileOf(QStringLiteral("cards"));
    bench::floor::PlainConnection plain(yearFile, cardsFile);

    const QString cla = QStringLiteral("قسم 1");
    const QString subject = QStringLiteral("مادة 1");
    const auto firstStudent = students::rosterOf(db, cla).value(0);
    require(!firstStudent.ser.isEmpty(), QStringLiteral("the school has no student in ") + cla);

    // A save is held against a commit of the files it writes.
    const double commit = medianMs(runs, [&] { plain.syncedCommit(true); });
    std::printf("bare synced commit of the year and cards files: %.2f ms\n", commit);
    const double yearCommit = medianMs(runs, [&] { plain.syncedCommit(false); });
    std::printf("bare synced commit of the year file: %.2f ms\n", yearCommit);

    // The windows, as the office meets them: a logged-in user with every right.
    std::unique_ptr<shell::MainWindow> window;
    std::unique_ptr<AppContext> windowContext;
    const auto startUp = [&] {
        window.reset();
        windowContext = bench::schoolContext(folder);
        window = std::make_unique<shell::MainWindow>(*windowContext);
        // The start panel and the login write the year, the user and his rights once the window exists.
        Session &session = windowContext->session();
        session.setPanel(Session::Year, context->session().panel(Session::Year));
        for (int n = 1; n <= 8; ++n)
            session.setPanel(n, QStringLiteral("1"));
        session.setPanel(Session::User, bench::kSchoolUser);
        session.setLoggedIn(true);
        window->resize(1366, 700);
        window->show();
        QApplication::processEvents();
    };
    if (wanted("start-up to the main window")) {
        const double plainOpen = medianMs(runs, [&] {
            bench::floor::PlainConnection fresh(yearFile, cardsFile);
            fresh.openYear();
        });
        line("start-up to the main window", medianMs(runs, startUp), plainOpen, "< 100 ms");
    }
    if (wanted("open the students page, choose a class")) {
        QList<double> pageTimes;
        for (int run = 0; run < runs; ++run) {
            startUp();
            QElapsedTimer timer;
            timer.start();
            window->findChild<QAction *>(QStringLiteral("etud"))->trigger();
            while (window->isSliding())
                window->slideStep();
            QApplication::processEvents();
            require(window->currentPage() != nullptr, QStringLiteral("the students page did not open"));
            auto *box = window->currentPage()->findChild<QComboBox *>(QStringLiteral("Combo1"));
            require(box != nullptr, QStringLiteral("no class box on the students page"));
            box->setCurrentIndex(box->findText(cla));
            QApplication::processEvents();
            pageTimes.append(timer.nsecsElapsed() / 1e6);
        }
        std::sort(pageTimes.begin(), pageTimes.end());
        line("open the students page, choose a class", pageTimes.at(pageTimes.size() / 2), medianMs(runs, [&] {
                 plain.openYear();
                 plain.classRoster(cla);
             }),
             "< 100 ms");
    }
    window.reset();
    windowContext.reset();

    if (wanted("open the year and its counters (no window)")) {
        line("open the year and its counters (no window)", medianMs(runs, [&] {
                 const auto fresh = bench::schoolContext(folder);
                 const Database &opened = fresh->year().withCards();
                 students::record::chooseClass(opened, cla);
             }),
             medianMs(runs, [&] {
                 bench::floor::PlainConnection fresh(yearFile, cardsFile);
                 fresh.openYear();
             }),
             "< 100 ms");
    }
    if (wanted("choose a class: its roster (no window)")) {
        line("choose a class: its roster (no window)", medianMs(runs, [&] {
                 students::record::chooseClass(db, cla);
                 students::rosterOf(db, cla);
             }),
             medianMs(runs, [&] { plain.classRoster(cla); }), "< 100 ms");
    }
    if (wanted("open a student with his marks")) {
        line("open a student with his marks", medianMs(runs, [&] {
                 require(students::record::openStudent(context->year(), firstStudent.ser).has_value(), "student not found");
                 students::marksViewOf(context->year().withCards(), cla, firstStudent.num);
             }),
             medianMs(runs, [&] { plain.studentMarks(cla, firstStudent.num); }), "< 100 ms");
    }
    int markRun = 0;
    if (wanted("one mark entry")) {
        line("one mark entry", medianMs(runs, [&] {
                 const students::OpenedStudent who{cla, firstStudent.num, firstStudent.nom, firstStudent.ser, QString(), QString()};
                 const auto result = students::applyMarkEntry(
                     *context, {who, subject, students::markscolumn::kFirstTest, QString::number(10 + (markRun++ % 2))});
                 require(result.outcome == students::MarkEntryResult::Outcome::Stored, result.message);
             }),
             commit, "< 2x commit");
    }
    if (wanted("recompute every average")) {
        line("recompute every average", medianMs(qMin(runs, 3), [&] { students::recomputeAverages(context->year().withCards()); }),
             medianMs(qMin(runs, 3), [&] { plain.recomputeAll(); }), "< 1 s, < 2x plain");
    }

    QTemporaryDir pdfDir;
    if (wanted("class list: fill, build, render to PDF")) {
        line("class list: fill, build, render to PDF", medianMs(runs, [&] {
                 const Database &year = context->year().withCards();
                 students::ClassListPrintRows rows;
                 for (const auto &s : students::rosterOf(year, cla))
                     rows.append({s.num, s.nom, s.ser, s.tel, s.adr});
                 students::refillClassListPrint(year, cla, rows);
                 const reports::Built built = reports::build(*context, reports::standardReports(), students::kClassListReport);
                 require(built.document.has_value(), built.error);
                 require(reports::writePdf(*built.document, pdfDir.filePath(QStringLiteral("list.pdf"))), "PDF not written");
             }),
             medianMs(runs, [&] { plain.classList(cla); }), "< 100 ms");
    }

    const QString lastClass = QStringLiteral("قسم 2");
    if (wanted("one enrolment")) {
        line("one enrolment", medianMs(runs, [&] {
                 const Database &year = context->year().withCards();
                 const auto serial = students::nextSerial(year).serial;
                 require(serial.has_value(), "no serial");
                 const students::EnrolmentForm form{lastClass, QString::number(students::proposeNumber(year, lastClass).number),
                                                    QStringLiteral("تلميذ جديد"), students::texts::kBoy, QStringLiteral("0550"),
                                                    QString(), QString(), QString(), bench::schoolToday()};
                 require(students::enrol(context->year(), form, *serial, QByteArray("photo")) == students::EnrolOutcome::Done,
                         "enrolment refused");
             }),
             commit, "< 2x commit");
    }

    const cashdesk::Booker booker{bench::kSchoolUser, context->now()};
    QList<qint64> posted;
    // The reversals undo the postings.
    if (wanted("one cash posting") || wanted("one reversal")) {
        line("one cash posting", medianMs(runs, [&] {
                 cashdesk::PostingRequest request;
                 request.form = cashdesk::Form::Expense;
                 request.date = bench::schoolToday();
                 request.fields[cashdesk::Field::Amount] = QStringLiteral("25");
                 request.fields[cashdesk::Field::Code] = QStringLiteral("31");
                 request.fields[cashdesk::Field::Statement] = QStringLiteral("مصروف");
                 const cashdesk::Outcome outcome = cashdesk::post(context->year().withCards(), request, booker);
                 require(outcome.done(), outcome.message);
                 posted.append(outcome.aut);
             }),
             yearCommit, "< 2x commit");
    }
    if (!posted.isEmpty()) {
        line("one reversal", medianMs(runs, [&] {
                 const cashdesk::Outcome outcome = cashdesk::reverse(
                     context->year().withCards(), {cashdesk::ReversalSource::Expense, posted.takeLast(), QStringLiteral("مصروف")},
                     booker);
                 require(outcome.done(), outcome.message);
             }),
             yearCommit, "< 2x commit");
    }
    const QDate from = bench::yearStart();
    const QDate to = from.addYears(1).addDays(-1);
    if (wanted("cash-box movement of the whole year")) {
        line("cash-box movement of the whole year",
             medianMs(runs, [&] { cashdesk::movementOf(context->year().withCards(), from, to); }),
             medianMs(runs, [&] { plain.yearMovement(from.toString(Qt::ISODate), to.toString(Qt::ISODate)); }), "< 200 ms");
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB (goal < 200 MB)\n", usage.ru_maxrss / 1024.0);
}

int usage()
{
    std::fprintf(stderr, "usage: qalvor_bench generate FOLDER [large|small] [SEED]\n"
                         "       qalvor_bench count FOLDER\n"
                         "       qalvor_bench run FOLDER [RUNS] [ONLY: the lines whose title holds this text]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    applyApplicationLook(app);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return usage();
    const QString command = args.at(1);
    const QString folder = args.at(2);
    try {
        if (command == QLatin1String("generate")) {
            const bool small = args.value(3) == QLatin1String("small");
            QElapsedTimer timer;
            timer.start();
            bench::generateSchool(folder, small ? bench::smallSchool() : bench::largeSchool(), args.value(4, "1").toUInt());
            std::printf("generated in %.1f s\n", timer.elapsed() / 1000.0);
        } else if (command == QLatin1String("count")) {
            const bench::SchoolCounts c = bench::countSchool(folder);
            std::printf("students %lld, identities %lld, marks rows %lld, report cards %lld, absences %lld, teachers %lld,"
                        " cash lines %lld, journal lines %lld, account rows %lld\n",
                        c.students, c.identities, c.marksRows, c.reportCards, c.absences, c.teachers, c.cashLines,
                        c.journalLines, c.accountRows);
        } else if (command == QLatin1String("run")) {
            onlyLines = args.value(4);
            measure(folder, args.value(3, "7").toInt());
        } else {
            return usage();
        }
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
