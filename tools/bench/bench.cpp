// The large-school benchmark: builds a school with the generator and times each everyday action next
// to the same reads and writes done with plain SQLite.

#include "benchstorage.h"
#include "schoolgenerator.h"
#include "feeslines.h"
#include "teacherlines.h"

#include "cashdesk/cashmovement.h"
#include "cashdesk/cashposting.h"
#include "cashdesk/cashreversal.h"
#include "cashdesk/cashtexts.h"
#include "cashdesk/movementlinesmodel.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "platform/reportrenderer.h"
#include "platform/widgets/applicationlook.h"
#include "shell/widgets/mainwindow.h"
#include "platform/reportservice.h"
#include "students/annualcards.h"
#include "students/classlistreport.h"
#include "students/classliststorage.h"
#include "students/enrolment.h"
#include "students/markentry.h"
#include "students/marksstorage.h"
#include "students/marksview.h"
#include "students/recomputation.h"
#include "students/roster.h"
#include "students/studentrecord.h"
#include "students/studentstexts.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/yearview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace qalvor;

namespace {

double median(QList<double> times)
{
    if (times.isEmpty())
        return 0;
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

double medianMs(int runs, const std::function<void()> &action)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// The lines of one run: every line, or only those whose name holds the filter (case ignored).
struct Lines {
    QString filter;

    bool wanted(const char *what) const { return QString::fromUtf8(what).contains(filter, Qt::CaseInsensitive); }

    // Times the action and its floor, and prints them side by side, if the line is wanted.
    void print(const char *what, const std::function<double()> &action, const std::function<double()> &floor,
               const char *goal) const
    {
        if (!wanted(what))
            return;
        const double ms = action();
        const double floorMs = floor();
        std::printf("%-44s %9.2f ms   plain SQLite %8.2f ms   ratio %6.1f   goal %s\n", what, ms, floorMs,
                    floorMs > 0 ? ms / floorMs : 0.0, goal);
        std::fflush(stdout);
    }
};

void require(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

// Printed outputs have no goal of their own: most of their time is the PDF engine's, page by page.
const char *const kNoGoal = "none (a print)";

// The floor of a file operation: the same bytes copied plainly, each copy synced.
double plainCopyMs(const QStringList &from, const QString &toFolder)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : from) {
        const QString target = QDir(toFolder).filePath(QFileInfo(path).fileName());
        QFile::remove(target);
        require(QFile::copy(path, target), "plain copy failed");
        QFile copy(target);
        require(copy.open(QIODevice::ReadWrite) && ::fsync(copy.handle()) == 0, "plain copy not synced");
    }
    return timer.nsecsElapsed() / 1e6;
}

// Backup, restore and the view of an archived year on the school, with two archived years beside the
// year in use (copies of it); the working year stays open, as when the office works.
void measureYearFiles(const QString &folder, int runs, const Lines &lines)
{
    const char *backupLine = "backup of every database";
    const char *restoreLine = "restore of a backup";
    const char *viewLine = "view of an archived year";
    if (!lines.wanted(backupLine) && !lines.wanted(restoreLine) && !lines.wanted(viewLine))
        return;
    const auto context = bench::schoolContext(folder);
    const QString year = context->session().workingYear();
    const QStringList archived = {QStringLiteral("2010-2011"), QStringLiteral("2011-2012")};
    for (const QString &past : archived) {
        require(QFile::copy(yearfiles::yearDatabase(folder, year), yearfiles::archivedYearDatabase(folder, past)),
                "archived year not made");
        require(QFile::copy(yearfiles::cardsDatabase(folder, year), yearfiles::cardsDatabase(folder, past)),
                "archived cards not made");
        const auto list = openYearList(folder);
        addArchivedYear(*list, past);
    }
    context->year().withCards();

    QTemporaryDir place;
    QStringList databases;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files))
        databases << QDir(folder).filePath(name);
    int backups = 0;
    const auto nextBackup = [&] { return QDir(place.path()).filePath(QStringLiteral("backup%1").arg(++backups)); };
    const auto plainAll = [&] {
        QTemporaryDir plainPlace;
        return plainCopyMs(databases, plainPlace.path());
    };
    lines.print(
        backupLine,
        [&] { return medianMs(qMin(runs, 3), [&] { require(years::backUpFolder(folder, nextBackup(), true).ok(), "backup failed"); }); },
        plainAll, "< 5 s");

    const QString backup = nextBackup();
    require(years::backUpFolder(folder, backup, true).ok(), "backup failed");
    int restores = 0;
    lines.print(
        restoreLine,
        [&] {
            QList<double> times;
            for (int run = 0; run < qMin(runs, 3); ++run) {
                const QDateTime moment = context->now().addSecs(++restores);
                QElapsedTimer timer;
                timer.start();
                require(years::restoreFolder(folder, backup, true, moment).kind == years::RestoreOutcome::Kind::Restored,
                        "restore refused");
                times.append(timer.nsecsElapsed() / 1e6);
                // The files the restore set aside take room: they go between runs.
                QDir(QDir(folder).filePath(yearfiles::asideFolderName(yearfiles::clearStamp(moment)))).removeRecursively();
            }
            return median(times);
        },
        plainAll, "< 5 s");

    int views = 0;
    lines.print(
        viewLine,
        [&] {
            return medianMs(runs, [&] { require(years::viewYear(*context, archived.at(views++ % 2)), "view refused"); });
        },
        [&] {
            QTemporaryDir plainPlace;
            return plainCopyMs({yearfiles::archivedYearDatabase(folder, archived.first())}, plainPlace.path());
        },
        "< 2 s");
}

void measure(const QString &folder, int runs, const Lines &lines)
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

    // A save is held against a commit of the files it writes: marks and enrolments write both, the cash
    // desk the year file only.
    const double commit = medianMs(runs, [&] { plain.syncedCommit(true); });
    std::printf("bare synced commit of the year and cards files: %.2f ms\n", commit);
    const double yearCommit = medianMs(runs, [&] { plain.syncedCommit(false); });
    std::printf("bare synced commit of the year file: %.2f ms\n", yearCommit);
    const auto commitFloor = [&] { return commit; };
    const auto yearCommitFloor = [&] { return yearCommit; };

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
    const auto plainOpen = [&] {
        return medianMs(runs, [&] {
            bench::floor::PlainConnection fresh(yearFile, cardsFile);
            fresh.openYear();
        });
    };
    lines.print("start-up to the main window", [&] { return medianMs(runs, startUp); }, plainOpen, "< 100 ms");
    lines.print(
        "open the students page, choose a class",
        [&] {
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
                // The class box of the one-student tab, the tab the page opens on: the class's list fills.
                auto *box = window->currentPage()->findChild<QComboBox *>(QStringLiteral("Combo5"));
                require(box != nullptr, QStringLiteral("no class box on the students page"));
                const int index = box->findText(cla);
                box->setCurrentIndex(index);
                emit box->activated(index);
                QApplication::processEvents();
                pageTimes.append(timer.nsecsElapsed() / 1e6);
            }
            return median(pageTimes);
        },
        [&] {
            return medianMs(runs, [&] {
                plain.openYear();
                plain.classRoster(cla);
            });
        },
        "< 100 ms");
    window.reset();
    windowContext.reset();

    lines.print(
        "open the year and its counters (no window)",
        [&] {
            return medianMs(runs, [&] {
                const auto fresh = bench::schoolContext(folder);
                const Database &opened = fresh->year().withCards();
                students::record::chooseClass(opened, cla);
            });
        },
        plainOpen, "< 100 ms");
    lines.print(
        "choose a class: its roster (no window)",
        [&] {
            return medianMs(runs, [&] {
                students::record::chooseClass(db, cla);
                students::rosterOf(db, cla);
            });
        },
        [&] { return medianMs(runs, [&] { plain.classRoster(cla); }); }, "< 100 ms");
    lines.print(
        "open a student with his marks",
        [&] {
            return medianMs(runs, [&] {
                require(students::record::openStudent(context->year(), firstStudent.ser).has_value(), "student not found");
                students::marksViewOf(context->year().withCards(), cla, firstStudent.num);
            });
        },
        [&] { return medianMs(runs, [&] { plain.studentMarks(cla, firstStudent.num); }); }, "< 100 ms");
    int markRun = 0;
    lines.print(
        "one mark entry",
        [&] {
            return medianMs(runs, [&] {
                const students::OpenedStudent who{cla, firstStudent.num, firstStudent.nom, firstStudent.ser, QString(), QString()};
                const auto result = students::applyMarkEntry(
                    *context, {who, subject, students::markscolumn::kFirstTest, QString::number(10 + (markRun++ % 2))});
                require(result.outcome == students::MarkEntryResult::Outcome::Stored, result.message);
            });
        },
        commitFloor, "< 2x commit");
    lines.print(
        "recompute every average",
        [&] { return medianMs(qMin(runs, 3), [&] { students::recomputeAverages(context->year().withCards()); }); },
        [&] { return medianMs(qMin(runs, 3), [&] { plain.recomputeAll(); }); }, "< 1 s, < 2x plain");

    QTemporaryDir pdfDir;
    lines.print(
        "class list: fill, build, render to PDF",
        [&] {
            return medianMs(runs, [&] {
                const Database &year = context->year().withCards();
                students::ClassListPrintRows rows;
                for (const auto &s : students::rosterOf(year, cla))
                    rows.append({s.num, s.nom, s.ser, s.tel, s.adr});
                students::refillClassListPrint(year, cla, rows);
                const reports::Built built = reports::build(*context, reports::standardReports(), students::kClassListReport);
                require(built.document.has_value(), built.error);
                require(reports::writePdf(*built.document, pdfDir.filePath(QStringLiteral("list.pdf"))), "PDF not written");
            });
        },
        [&] { return medianMs(runs, [&] { plain.classList(cla); }); }, kNoGoal);

    // The annual report cards of the class, as its class tab prints them: every row filled and ranked,
    // then the class's cards laid out and written to PDF, one page a student. The parts are shown too.
    const int subjectCount = int(students::subjectsInOrder(db, cla).size());
    const char *cardsLine = "one class's report cards: fill, render to PDF";
    QList<double> fillTimes, layoutTimes, pdfTimes;
    int cardPages = 0;
    lines.print(
        cardsLine,
        [&] {
            return medianMs(runs, [&] {
                QElapsedTimer part;
                part.start();
                const students::AnnualRequest request{cla, students::annualClassNumber(*context, cla), {},
                                                      bench::schoolToday(), std::nullopt, 0};
                const students::AnnualResult result = students::fillAnnualCards(*context, request);
                require(result.stored, result.message);
                fillTimes.append(part.nsecsElapsed() / 1e6);
                part.restart();
                const reports::Built built = reports::build(
                    *context, reports::standardReports(), students::annualCardLayoutFor(subjectCount),
                    reports::Filter::of(reports::FilterField::Numm, request.classNumber.toLongLong()));
                require(built.document.has_value(), built.error);
                layoutTimes.append(part.nsecsElapsed() / 1e6);
                cardPages = int(built.document->pages.size());
                part.restart();
                require(reports::writePdf(*built.document, pdfDir.filePath(QStringLiteral("cards.pdf"))), "PDF not written");
                pdfTimes.append(part.nsecsElapsed() / 1e6);
            });
        },
        [&] { return medianMs(runs, [&] { plain.classCards(cla, bench::schoolToday().toString(Qt::ISODate)); }); },
        kNoGoal);
    if (lines.wanted(cardsLine)) {
        std::printf("    of which: fill %.2f ms, read and lay out %.2f ms (first %.2f ms), PDF of %d pages %.2f ms\n",
                    median(fillTimes), median(layoutTimes), layoutTimes.value(0), cardPages, median(pdfTimes));
    }

    const QString lastClass = QStringLiteral("قسم 2");
    lines.print(
        "one enrolment",
        [&] {
            return medianMs(runs, [&] {
                const Database &year = context->year().withCards();
                const auto serial = students::nextSerial(year).serial;
                require(serial.has_value(), "no serial");
                const students::EnrolmentForm form{lastClass, QString::number(students::proposeNumber(year, lastClass).number),
                                                   QStringLiteral("تلميذ جديد"), students::texts::kBoy, QStringLiteral("0550"),
                                                   QString(), QString(), QString(), bench::schoolToday()};
                require(students::enrol(context->year(), form, *serial, QByteArray("photo")) == students::EnrolOutcome::Done,
                        "enrolment refused");
            });
        },
        commitFloor, "< 2x commit");

    const cashdesk::Booker booker{bench::kSchoolUser, context->now()};
    QList<qint64> posted;
    const auto post = [&] {
        cashdesk::PostingRequest request;
        request.form = cashdesk::Form::Expense;
        request.date = bench::schoolToday();
        request.fields[cashdesk::Field::Amount] = QStringLiteral("25");
        request.fields[cashdesk::Field::Code] = QStringLiteral("31");
        request.fields[cashdesk::Field::Statement] = QStringLiteral("مصروف");
        const cashdesk::Outcome outcome = cashdesk::post(context->year().withCards(), request, booker);
        require(outcome.done(), outcome.message);
        posted.append(outcome.aut);
    };
    lines.print("one cash posting", [&] { return medianMs(runs, post); }, yearCommitFloor, "< 2x commit");
    // The reversals undo the postings above; a run of the reversals alone posts its own first.
    if (lines.wanted("one reversal") && posted.isEmpty()) {
        for (int i = 0; i < runs; ++i)
            post();
    }
    lines.print(
        "one reversal",
        [&] {
            return medianMs(runs, [&] {
                const cashdesk::Outcome outcome = cashdesk::reverse(
                    context->year().withCards(), {cashdesk::ReversalSource::Expense, posted.takeLast(), QStringLiteral("مصروف")},
                    booker);
                require(outcome.done(), outcome.message);
            });
        },
        yearCommitFloor, "< 2x commit");
    const QDate from = bench::yearStart();
    const QDate to = from.addYears(1).addDays(-1);
    // The totals and the lines of the grid's first screen, as the tab shows them.
    cashdesk::MovementLinesModel shownLines([&]() -> const Database & { return context->year().withCards(); }, nullptr);
    lines.print(
        "cash-box movement of the whole year",
        [&] {
            return medianMs(runs, [&] {
                shownLines.setLines(cashdesk::movementOf(context->year().withCards(), from, to).lines);
                for (int row = 0; row < 30; ++row) {
                    for (int column = 0; column < shownLines.columnCount(); ++column)
                        shownLines.index(row, column).data();
                }
            });
        },
        [&] {
            return medianMs(runs, [&] {
                plain.yearMovement(from.toString(Qt::ISODate), to.toString(Qt::ISODate), cashdesk::texts::kCashIn);
            });
        },
        "< 200 ms");

    for (const bench::TimedAction &teachers : bench::teacherActions(*context, plain)) {
        lines.print(
            teachers.name, [&] { return medianMs(runs, teachers.action); },
            teachers.floor ? std::function<double()>([&] { return medianMs(runs, teachers.floor); }) : yearCommitFloor,
            teachers.goal);
    }

    for (const bench::TimedAction &fees : bench::feesReadingActions(*context, plain))
        lines.print(
            fees.name, [&] { return medianMs(runs, fees.action); }, [&] { return medianMs(runs, fees.floor); }, fees.goal);

    measureYearFiles(folder, runs, lines);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB (goal < 200 MB)\n", usage.ru_maxrss / 1024.0);
}

int usage()
{
    std::fprintf(stderr, "usage: qalvor_bench generate FOLDER [large|small] [SEED]\n"
                         "       qalvor_bench count FOLDER\n"
                         "       qalvor_bench run FOLDER [RUNS] [FILTER]   (FILTER: the lines whose name holds it)\n");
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
                        " register lines %lld, cash lines %lld, journal lines %lld, account rows %lld\n",
                        c.students, c.identities, c.marksRows, c.reportCards, c.absences, c.teachers, c.registerLines, c.cashLines,
                        c.journalLines, c.accountRows);
        } else if (command == QLatin1String("run")) {
            measure(folder, args.value(3, "7").toInt(), {args.value(4)});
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
