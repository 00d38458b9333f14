// The large-school benchmark: builds a school of any size with the generator and times each everyday
// action from the user's click to the result shown, next to the same reads and writes done through
// SQLite's own interface, warm and after the page cache was dropped.

#include "annualreportlines.h"
#include "banklines.h"
#include "benchstorage.h"
#include "bringlines.h"
#include "cashtablines.h"
#include "newyearlines.h"
#include "classrevenuelines.h"
#include "partnerlines.h"
#include "paymentsheetlines.h"
#include "statementlines.h"
#include "feeslines.h"
#include "pagecache.h"
#include "previewline.h"
#include "restorefloor.h"
#include "schoolgenerator.h"
#include "startuptiming.h"
#include "teacherlines.h"
#include "teacherpaylines.h"
#include "timing.h"

#include "cashdesk/cashmovement.h"
#include "expenses/expensebooking.h"
#include "fees/feebooking.h"
#include "fees/feestexts.h"
#include "ledger/posting.h"
#include "ledger/reversal.h"
#include "cashdesk/cashtexts.h"
#include "cashdesk/movementlinesmodel.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "platform/reportrenderer.h"
#include "platform/reportservice.h"
#include "platform/widgets/applicationlook.h"
#include "shell/widgets/mainwindow.h"
#include "students/annualcards.h"
#include "students/classlistreport.h"
#include "students/classliststorage.h"
#include "students/coefficienttablesave.h"
#include "students/enrolment.h"
#include "students/markentry.h"
#include "students/marksstorage.h"
#include "students/marksview.h"
#include "students/photograph.h"
#include "students/roster.h"
#include "students/studentrecord.h"
#include "students/studentstexts.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/yearview.h"
#include "shell/reportcatalog.h"
#include "schoolcheck.h"
#include "yearplay.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace qalvor;
using bench::Goal;
using bench::Lines;
using bench::timedMs;

namespace {

// Turns a failed step into an exception that main prints before it exits with 1, so a line never
// reports the time of an action that did not work. The message is built even when the check holds.
void require(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

// Printed outputs have no goal of their own: most of their time is the PDF engine's, page by page.
const Goal kNoGoal{};
const Goal kSaveGoal{0, 2};

// The floor of a file operation: the same bytes copied plainly, each copy synced.
double plainCopyMs(const QStringList &from)
{
    // The folder is made before the clock starts and removed after the time is taken, so neither
    // counts in the floor.
    QTemporaryDir place;
    return timedMs([&] { bench::copyPlainly(from, place.path()); });
}

// Backup, restore and the view of an archived year on the school, with two archived years beside the
// year in use (copies of it); the working year stays open, as when the office works.
void measureYearFiles(const QString &folder, Lines &lines)
{
    // The lines below take their names from this list by position, so its order must match theirs.
    const QStringList names = {QStringLiteral("backup of every database"),
                               QStringLiteral("restore of a backup, every file through SQLite's full integrity check"),
                               QStringLiteral("view of an archived year")};
    // Copying two years takes time and changes the folder, so nothing is prepared when the filter
    // leaves out all three lines.
    if (std::none_of(names.begin(), names.end(), [&](const QString &name) { return lines.wanted(name); }))
        return;
    const auto context = bench::schoolContext(folder);
    const QString year = context->session().workingYear();
    const QStringList archived = {QStringLiteral("2010-2011"), QStringLiteral("2011-2012")};
    for (const QString &past : archived) {
        // QFile::copy does not overwrite, so the folder must not hold these two years yet;
        // otherwise the run stops here.
        require(QFile::copy(yearfiles::yearDatabase(folder, year), yearfiles::archivedYearDatabase(folder, past)),
                "archived year not made");
        require(QFile::copy(yearfiles::cardsDatabase(folder, year), yearfiles::cardsDatabase(folder, past)),
                "archived cards not made");
        // The copied files are also entered in the year list, so that each past year is both on
        // disk and listed before it is viewed.
        const auto list = openYearList(folder);
        addArchivedYear(*list, past);
    }
    // Called for its effect, not its result: it opens the working year with its cards, and the
    // backups and restores below run with it open.
    context->year().withCards();

    QTemporaryDir place;
    QStringList databases;
    // Listed after the archived years were copied, so the plain copy that serves as floor carries
    // their files too.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files))
        databases << QDir(folder).filePath(name);
    int backups = 0;
    // Each call gives a new name, backup1, then backup2 and so on, so no backup is written over an
    // earlier one. The timed runs and the backup made for the restores share the counter.
    const auto nextBackup = [&] { return QDir(place.path()).filePath(QStringLiteral("backup%1").arg(++backups)); };
    const auto plainAll = [&] { return plainCopyMs(databases); };
    lines.measure(
        names.at(0), [&] { return timedMs([&] { require(years::backUpFolder(folder, nextBackup(), true).ok(), "backup failed"); }); },
        plainAll, {5000, 0});

    // The restores need a backup of their own, because the timed line above may have been filtered
    // out. It is made once, untimed, and every restore reads it.
    const QString backup = nextBackup();
    require(years::backUpFolder(folder, backup, true).ok(), "backup failed");
    int restores = 0;
    lines.measure(
        names.at(1),
        [&] {
            // Each restore gets its own moment, the third one three seconds ahead of the clock.
            // The name of the set-aside folder comes from that moment, so runs within the same
            // second do not meet in one folder, and the removal below can work the name out again.
            const QDateTime moment = context->now().addSecs(++restores);
            const double ms = timedMs([&] {
                require(years::restoreFolder(folder, backup, true, moment).kind == years::RestoreOutcome::Kind::Restored,
                        "restore refused");
            });
            // The files the restore set aside take room: they go between runs.
            QDir(QDir(folder).filePath(yearfiles::asideFolderName(yearfiles::clearStamp(moment)))).removeRecursively();
            return ms;
        },
        [&] { return bench::plainRestoreMs(databases); }, {30000, 0});

    // The counter alternates between the two archived years, 2010-2011 on the first run and
    // 2011-2012 on the second, so no run views the year that the run before it viewed. The floor
    // copies the first year each time, which is fair since both began as copies of the same file.
    int views = 0;
    lines.measure(
        names.at(2),
        [&] { return timedMs([&] { require(years::viewYear(*context, archived.at(views++ % 2)), "view refused"); }); },
        [&] { return plainCopyMs({yearfiles::archivedYearDatabase(folder, archived.first())}); }, {2000, 0});
}

// A serial as the office types it: without its leading zeros ("123" for "0000123").
QString typedSerial(const QString &serial)
{
    // Text that is not a number comes out as "0", since toLongLong yields 0 when it fails.
    return QString::number(serial.toLongLong());
}

// The students page in the main window of a logged-in user with every right, with the timers of the
// program at their real speed: the page is ready once built and painted, then it slides in. The first
// student opened on the page also builds the student's panels, so it is timed apart.
void measureStudentsPage(const QString &folder, const QString &cla, const QString &serial,
                         bench::floor::PlainConnection &plain, Lines &lines)
{
    // The names are kept in variables because each is used twice, in the filter test and in its
    // measurement, and the two must agree.
    const QString readyLine = QStringLiteral("open the students page: ready, without slide");
    const QString slideLine = QStringLiteral("open the students page: its slide at real speed");
    const QString classLine = QStringLiteral("choose a class on the students page");
    const QString studentLine = QStringLiteral("the first student opened on the students page");
    // The window and its context are built only when at least one of the four lines is wanted.
    if (!lines.wanted(readyLine) && !lines.wanted(slideLine) && !lines.wanted(classLine) && !lines.wanted(studentLine))
        return;
    std::unique_ptr<AppContext> context = bench::schoolContext(folder);
    context->setTimeScale(1);
    shell::MainWindow window(*context);
    // The start panel and the login write the year, the user and his rights once the window exists.
    Session &session = context->session();
    // The panels are filled before the session is marked as logged in, so the login never stands
    // with the year, the rights or the user still unset.
    session.setPanel(Session::Year, session.workingYear());
    for (int n = 1; n <= 8; ++n)
        session.setPanel(n, QStringLiteral("1"));
    session.setPanel(Session::User, bench::kSchoolUser);
    session.setLoggedIn(true);
    window.resize(1366, 700);
    window.show();
    QApplication::processEvents();

    // One run of open() yields four figures: it returns the time until the page is ready and
    // leaves the other three here. Each line below runs the whole path and reports the figure it
    // is named for.
    double slideMs = 0;
    double classMs = 0;
    double studentMs = 0;
    const auto open = [&] {
        // This click comes before the clock starts, so whatever it sets off is not part of the
        // page's time.
        window.clickKey(QStringLiteral("entrer"));
        const double ready = timedMs([&] {
            window.findChild<QAction *>(QStringLiteral("etud"))->trigger();
            // Handling the pending events inside the timing makes the figure include the painting
            // and the queued work, not just the trigger's own call.
            QApplication::processEvents();
        });
        require(window.currentPage() != nullptr, QStringLiteral("the students page did not open"));
        slideMs = timedMs([&] {
            // Waiting for events lets the process sleep between the steps of the slide instead of
            // spinning. A page that does not slide leaves the loop at once.
            while (window.isSliding())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
        // The class box of the one-student tab, the tab the page opens on: the class's list fills.
        auto *box = window.currentPage()->findChild<QComboBox *>(QStringLiteral("Combo5"));
        require(box != nullptr, QStringLiteral("no class box on the students page"));
        classMs = timedMs([&] {
            // A class missing from the box gives index -1, which clears the choice.
            const int index = box->findText(cla);
            box->setCurrentIndex(index);
            // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the
            // signal is sent by hand to reach the code that answers a click.
            emit box->activated(index);
            QApplication::processEvents();
        });
        // The serial typed as the office types it, then Enter: the student is shown.
        auto *serialBox = window.currentPage()->findChild<QLineEdit *>(QStringLiteral("Text1"));
        require(serialBox != nullptr, QStringLiteral("no serial box on the students page"));
        studentMs = timedMs([&] {
            serialBox->setText(typedSerial(serial));
            // Setting the text does not count as pressing Enter, so this signal too is sent by
            // hand.
            emit serialBox->returnPressed();
            QApplication::processEvents();
        });
        // A serial the page does not find is cleared from its box.
        require(!serialBox->text().isEmpty(), QStringLiteral("the student did not open on the students page"));
        // The slide, class and student times travel through the captured variables, not through
        // this result.
        return ready;
    };
    const auto beforeCold = [&] {
        // The key is clicked while the year is still open; the program's connection is closed
        // after it, then the floor's connection is renewed, so both sides start cold.
        window.clickKey(QStringLiteral("entrer"));
        context->year().close();
        plain.reopen();
    };
    // Opening the page has no single query to compare with, so its floor opens the year and reads
    // the class's roster. The ready line and the slide line share it.
    const auto plainPage = [&] {
        return timedMs([&] {
            plain.openYear();
            plain.classRoster(cla);
        });
    };
    lines.measure(readyLine, open, plainPage, {60, 0}, beforeCold);
    lines.measure(slideLine, [&] { open(); return slideMs; }, plainPage, kNoGoal, beforeCold);
    lines.measure(classLine, [&] { open(); return classMs; }, [&] { return timedMs([&] { plain.classRoster(cla); }); },
                  {100, 0}, beforeCold);
    lines.measure(studentLine, [&] { open(); return studentMs; },
                  [&] { return timedMs([&] { plain.openStudent(serial.toLongLong()); }); }, kNoGoal, beforeCold);
}

// Runs every line of the benchmark on one school, sharing one program context and one plain
// connection. The order counts: later lines work on what earlier ones stored, and those that
// replace or archive the year's files come at the end. A step that fails throws out of here, so
// the summary is printed for a complete run only.
void measure(const QString &folder, Lines &lines, const std::function<void()> &dropCache)
{
    std::unique_ptr<AppContext> context = bench::schoolContext(folder);
    // This reference serves to read the two file names and is not used after that, because the
    // cold runs close the year and open it again.
    const Database &opened = context->year().withCards();
    const QString yearFile = opened.fileOf(QStringLiteral("main"));
    const QString cardsFile = opened.fileOf(QStringLiteral("cards"));
    bench::floor::PlainConnection plain(yearFile, cardsFile);
    // Asks the context afresh on each call, which opens the year again if a cold run closed it.
    // Call it at each use instead of keeping its result across lines.
    const auto year = [&]() -> const Database & { return context->year().withCards(); };
    // The same year for the services that pick their connection: the cards stay attached as before.
    const auto opener = [&]() -> YearDatabase & {
        year();
        return context->year();
    };
    // Both sides start their cold run on a new connection, as the floor's does: its page cache empty, its
    // files' schemas read before the page cache goes. The office works on a year opened at the start.
    const auto coldConnections = [&] {
        context->year().close();
        year();
        plain.reopen();
    };

    const QString cla = QStringLiteral("قسم 1");
    const QString subject = QStringLiteral("مادة 1");
    const auto roster = students::rosterOf(opener(), cla);
    // The lines below take a student from this roster, and an empty one would have no first
    // element to give.
    require(!roster.isEmpty(), QStringLiteral("the school has no student in ") + cla);
    // The tenth student of a class carries a photograph of 100 KB.
    const auto shown = roster.size() >= 10 ? roster.at(9) : roster.first();

    bench::measureStartup(lines, folder, dropCache, [&] {
        return timedMs([&] {
            // The connection is made inside the timing, so the cost of opening the files belongs
            // to this floor.
            bench::floor::PlainConnection fresh(yearFile, cardsFile);
            fresh.openYear();
            fresh.countYear();
        });
    });
    measureStudentsPage(folder, cla, shown.ser, plain, lines);

    // Makes the floor of a save: a function that times one bare synced commit. The mark,
    // enrolment, fee and receipt lines pass true, the posting, reversal, bank and cash tab lines
    // false. The flag is held by value because the returned function outlives this call.
    const auto commit = [&](bool withCards) { return [&plain, withCards] { return timedMs([&] { plain.syncedCommit(withCards); }); }; };
    lines.measure(
        QStringLiteral("open the year and its counters (no window)"),
        [&] {
            return timedMs([&] {
                // A new context for each run, made and destroyed inside the timing, so the figure
                // does not profit from the year that the shared context already has open.
                const auto fresh = bench::schoolContext(folder);
                fresh->year().withCards();
                students::record::chooseClass(fresh->year(), cla);
            });
        },
        [&] {
            return timedMs([&] {
                bench::floor::PlainConnection fresh(yearFile, cardsFile);
                fresh.openYear();
            });
        },
        {100, 0});
    lines.measure(
        QStringLiteral("choose a class: its roster (no window)"),
        [&] {
            // Choosing the class and listing it are timed as one, since the office waits for both.
            return timedMs([&] {
                students::record::chooseClass(opener(), cla);
                students::rosterOf(opener(), cla);
            });
        },
        [&] { return timedMs([&] { plain.classRoster(cla); }); }, {100, 0}, coldConnections);
    lines.measure(
        QStringLiteral("open a student by serial typed, with his marks"),
        [&] {
            return timedMs([&] {
                // The serial goes in as typed, without its zeros, so the figure includes finding
                // the stored serial from the short form.
                const auto student = students::record::openStudent(context->year(), typedSerial(shown.ser));
                require(student.has_value(), "student not found");
                // The marks are looked up by class and by the number just read from the student's
                // row, so this step cannot come before the opening.
                students::marksViewOf(year(), cla, student->row.num);
            });
        },
        [&] { return timedMs([&] { plain.openStudent(shown.ser.toLongLong()); }); }, {2, 0}, coldConnections);

    // The mark alternates between 10 and 11, so no two runs in a row enter the same value and each
    // one has a change to store.
    int markRun = 0;
    lines.measure(
        QStringLiteral("one mark entry"),
        [&] {
            return timedMs([&] {
                const students::OpenedStudent who{cla, shown.num, shown.nom, shown.ser, QString(), QString()};
                const auto result = students::applyMarkEntry(
                    *context, {who, subject, students::markscolumn::kFirstTest, QString::number(10 + (markRun++ % 2))});
                require(result.outcome == students::MarkEntryResult::Outcome::Stored, result.message);
            });
        },
        commit(true), kSaveGoal);

    // The office changes a weight of the coefficient table and saves it: every average is computed again.
    students::RecomputationCount recomputed;
    lines.measure(
        QStringLiteral("save a changed coefficient table: recompute all"),
        [&] {
            // The table is loaded and edited before the clock starts; the figure covers the save
            // and its recomputation.
            auto table = students::loadCoefficientTable(context->year());
            require(table.has_value(), "no coefficient table");
            // Flips one weight: "1" becomes "2" and any other value becomes "1". The table
            // therefore differs from the stored one on each run.
            table->coff[1] = table->coff[1] == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
            return timedMs([&] {
                const students::CoefficientSave saved = students::saveCoefficientTable(context->year(), *table);
                require(saved.saved, saved.message);
                // The floor rewrites as many marks rows and report cards as the latest save
                // reports here, so it is comparable only once this action has run.
                recomputed = saved.count;
            });
        },
        [&] { return timedMs([&] { plain.recomputeAfterChange(recomputed.marksRows, recomputed.reportCardsChanged); }); },
        {1000, 2}, coldConnections);

    // Both PDF lines write here. Each run replaces the file of the run before, and the folder goes
    // when the function ends.
    QTemporaryDir pdfDir;
    lines.measure(
        QStringLiteral("class list: fill, build, render to PDF"),
        [&] {
            return timedMs([&] {
                students::ClassListPrintRows rows;
                for (const auto &s : students::rosterOf(opener(), cla))
                    rows.append({s.num, s.nom, s.ser, s.tel, s.adr});
                // The report is built from the context and is not handed these rows, so they must
                // be stored for printing before the build.
                students::refillClassListPrint(year(), cla, rows);
                const reports::Built built = reports::build(*context, reports::standardReports(), students::kClassListReport);
                // A failed build has no document but carries an error text; the check must come
                // before the document is used.
                require(built.document.has_value(), built.error);
                require(reports::writePdf(*built.document, pdfDir.filePath(QStringLiteral("list.pdf"))), "PDF not written");
            });
        },
        [&] { return timedMs([&] { plain.classList(cla); }); }, kNoGoal);

    // The number of subjects decides which card layout is printed. It is read once, outside the
    // timing.
    const int subjectCount = int(students::subjectsInOrder(year(), cla).size());
    lines.measure(
        QStringLiteral("one class's report cards: fill, render to PDF"),
        [&] {
            return timedMs([&] {
                const students::AnnualRequest request{cla, students::annualClassNumber(*context, cla), {},
                                                      bench::schoolToday(), std::nullopt, 0};
                // The cards are stored first and the report is then built from what was stored, so
                // both halves of the work are in the figure.
                const students::AnnualResult result = students::fillAnnualCards(*context, request);
                require(result.stored, result.message);
                // The filter carries the same class number as the request, which keeps the printed
                // cards to the class just filled.
                const reports::Built built = reports::build(
                    *context, reports::standardReports(), students::annualCardLayoutFor(subjectCount),
                    reports::Filter::of(reports::FilterField::Numm, request.classNumber.toLongLong()));
                require(built.document.has_value(), built.error);
                require(reports::writePdf(*built.document, pdfDir.filePath(QStringLiteral("cards.pdf"))), "PDF not written");
            });
        },
        [&] { return timedMs([&] { plain.classCards(cla, bench::schoolToday().toString(Qt::ISODate)); }); }, kNoGoal);

    // The enrolments are not taken back, so the second class receives them and the first one,
    // whose roster the other lines read, does not grow with the number of runs.
    const QString lastClass = QStringLiteral("قسم 2");
    lines.measure(
        QStringLiteral("one enrolment"),
        [&] {
            return timedMs([&] {
                // The serial and the number in the class are asked for again on each run, because
                // the enrolment before it used up the last ones.
                const auto serial = students::nextSerial(opener()).serial;
                require(serial.has_value(), "no serial");
                const students::EnrolmentForm form{lastClass, QString::number(students::proposeNumber(opener(), lastClass).number),
                                                   QStringLiteral("تلميذ جديد"), students::texts::kBoy, QStringLiteral("0550"),
                                                   QString(), QString(), QString(), bench::schoolToday()};
                require(students::enrol(context->year(), form, *serial, students::defaultPhoto(form.sex))
                            == students::EnrolOutcome::Done,
                        "enrolment refused");
            });
        },
        commit(true), kSaveGoal);

    // One booker, with its time read once, signs the postings, reversals, fee saves and receipt
    // deletions below.
    const ledger::Booker booker{bench::kSchoolUser, context->now()};
    // Keys of the postings made and not yet reversed. The posting line adds to the end and the
    // reversal line takes from the end, so no key is reversed twice.
    QList<qint64> posted;
    const auto post = [&] {
        ledger::PostingRequest request;
        request.form = ledger::Form::Expense;
        request.date = bench::schoolToday();
        request.fields[ledger::Field::Amount] = QStringLiteral("25");
        request.fields[ledger::Field::Code] = QStringLiteral("31");
        request.fields[ledger::Field::Statement] = QStringLiteral("مصروف");
        request.pages = expenses::expenseWork();
        const ledger::Outcome outcome = ledger::post(year(), request, booker);
        // The outcome is checked before its key is kept, so the list holds keys of accepted
        // postings only.
        require(outcome.done(), outcome.message);
        posted.append(outcome.aut);
    };
    lines.measure(QStringLiteral("one cash posting"), [&] { return timedMs(post); }, commit(false), kSaveGoal);
    lines.measure(
        QStringLiteral("one reversal"),
        [&] {
            // The posting line may have been filtered out, or its postings used up by earlier
            // reversals. One is then made before the clock starts, so its cost stays out of the
            // reversal's figure.
            if (posted.isEmpty())
                post();
            return timedMs([&] {
                const ledger::Outcome outcome = ledger::reverse(
                    year(), {ledger::ReversalSource::Expense, posted.takeLast(), QStringLiteral("مصروف"), expenses::expenseRows()}, booker);
                require(outcome.done(), outcome.message);
            });
        },
        commit(false), kSaveGoal);
    // The bank and the cash tabs receive the same bare commit as floor and the same preparation
    // for cold runs as the lines here.
    bench::measureBank(*context, plain, lines, commit(false), coldConnections);
    bench::measureCashTabs(*context, plain, lines, commit(false), coldConnections);

    // A fee receipt of one month for a serial of its own, numbered above the school's receipts.
    QList<qint64> receipts;
    // Serves both as the student's serial and as the receipt number, and rises by one with each
    // save: the first receipt is 9000000 for serial 9000000, the next 9000001 for serial 9000001.
    qint64 nextReceipt = 9000000;
    const auto saveFee = [&] {
        // Taken before the draft is filled in, because the counter moves on inside the draft.
        const QString serial = QString::number(nextReceipt);
        fees::ReceiptDraft draft{QStringLiteral("11"), serial,
                                 fees::FoundStudent{serial, QStringLiteral("قسم 1"), QStringLiteral("1"), QStringLiteral("تلميذ"), QString()},
                                 fees::texts::kComplete, QStringLiteral("1000"), QStringLiteral("500"), bench::schoolToday(),
                                 {{QStringLiteral("اكتوبر"), QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("0"), 10}},
                                 QString::number(nextReceipt++), QString(), QStringLiteral("2012-2013"), QString()};
        const ledger::Outcome outcome = fees::saveReceipt(opener(), draft, booker);
        require(outcome.done(), outcome.message);
        receipts.append(outcome.aut);
    };
    lines.measure(QStringLiteral("one fee save"), [&] { return timedMs(saveFee); }, commit(true), kSaveGoal);
    lines.measure(
        QStringLiteral("one receipt deletion"),
        [&] {
            // As with the reversals, a receipt is saved untimed when none is waiting to be
            // deleted.
            if (receipts.isEmpty())
                saveFee();
            return timedMs([&] {
                const ledger::Outcome outcome = fees::deleteReceipt(opener(), {receipts.takeLast(), QStringLiteral("x"), true}, booker);
                require(outcome.done(), outcome.message);
            });
        },
        commit(true), kSaveGoal);

    const QDate from = bench::yearStart();
    // The last day is the eve of the next year's start: a start on 1 September 2012 would give 31
    // August 2013, with both days inside the period.
    const QDate to = from.addYears(1).addDays(-1);
    // The totals and the lines of the grid's first screen, as the tab shows them.
    cashdesk::MovementLinesModel shownLines(context->year(), nullptr);
    lines.measure(
        QStringLiteral("cash-box movement of the whole year"),
        [&] {
            return timedMs([&] {
                // The whole year's lines go into the model, as the tab loads them, though only the
                // first thirty rows are read back.
                shownLines.setLines(cashdesk::movementOf(opener(), from, to).lines);
                for (int row = 0; row < 30; ++row) {
                    // A view asks the model for each cell it paints. Asking here the same way puts
                    // the model's work for one screen into the figure without a window.
                    for (int column = 0; column < shownLines.columnCount(); ++column)
                        shownLines.index(row, column).data();
                }
            });
        },
        [&] {
            return timedMs([&] {
                plain.yearMovement(from.toString(Qt::ISODate), to.toString(Qt::ISODate), cashdesk::texts::kCashIn);
            });
        },
        {200, 2}, coldConnections);

    // The whole year's movement printed from its tab: the click to the preview's first page.
    const QString previewLine = QStringLiteral("cash movement print: preview's first page");
    // Kept outside the line so that the details of its last run can be printed afterwards.
    bench::PreviewTimes preview;
    lines.measure(
        previewLine,
        [&] {
            preview = bench::movementPreview(*context, from, to);
            // The preview takes its own times, so this line adds two of them instead of using a
            // clock around the call: 40 ms staged and 25 ms for the first page would report 65.
            // Listing the movement and laying out the other pages are left out and printed apart.
            return preview.staged + preview.firstPage;
        },
        [&] {
            // Listed first, untimed, as the action lists them.
            plain.yearMovement(from.toString(Qt::ISODate), to.toString(Qt::ISODate), cashdesk::texts::kCashIn);
            return timedMs([&] { plain.movementPrint(from.toString(Qt::ISODate), to.toString(Qt::ISODate), 64); });
        },
        {1000, 0});
    // With the line filtered out the preview never ran and there are no details to print.
    if (lines.wanted(previewLine)) {
        std::printf("    of which: staged %.2f ms, first page %.2f ms; the other pages of %d laid out after in %.2f ms; "
                    "listed before the click in %.2f ms\n",
                    preview.staged, preview.firstPage, preview.pages, preview.rest, preview.listed);
    }

    std::vector<bench::TimedAction> teacherLines = bench::teacherActions(*context, plain);
    // The pay actions are moved to the end of the teachers' list, so one loop measures both. The
    // list they come from is a temporary that lives until the loop ends.
    for (bench::TimedAction &pay : bench::teacherPayActions(*context, plain))
        teacherLines.push_back(std::move(pay));
    // An action without a floor of its own is a save, and is held against the bare commit. The
    // Measured wrapper gives both branches of the choice one type, which two different lambdas
    // would not have.
    for (const bench::TimedAction &teachers : teacherLines) {
        lines.measure(
            QString::fromLatin1(teachers.name), [&] { return timedMs(teachers.action); },
            teachers.floor ? bench::Measured([&] { return timedMs(teachers.floor); }) : commit(false), teachers.goal,
            coldConnections);
    }
    // Same rule as for the teachers, except that the commit used in place of an empty floor is the
    // one with the cards.
    for (const bench::TimedAction &annual : bench::annualReportActions(*context, plain)) {
        lines.measure(
            QString::fromLatin1(annual.name), [&] { return timedMs(annual.action); },
            annual.floor ? bench::Measured([&] { return timedMs(annual.floor); }) : commit(true), annual.goal,
            coldConnections);
    }
    // Reads only: each has its floor.
    auto reads = bench::feesActions(*context, plain);
    for (bench::TimedAction &revenue : bench::classRevenueActions(*context, plain))
        reads.push_back(std::move(revenue));
    for (bench::TimedAction &statement : bench::statementActions(*context, plain))
        reads.push_back(std::move(statement));
    for (bench::TimedAction &partner : bench::partnerActions(*context, plain))
        reads.push_back(std::move(partner));
    // The floor is used without a test for an empty one, so an action added to this list must
    // bring its own.
    for (const bench::TimedAction &read : reads) {
        lines.measure(QString::fromUtf8(read.name), [&] { return timedMs(read.action); },
                      [&] { return timedMs(read.floor); }, read.goal, coldConnections);
    }
    bench::measurePaymentSheet(*context, plain, lines, coldConnections);

    // Placed after the lines that read the shared year, because a restore sets the folder's files
    // aside and puts those of the backup in their place.
    measureYearFiles(folder, lines);
    bench::measureBring(folder, lines);
    // Last: it archives the year the other lines work in, and puts it back after each run.
    bench::measureNewYear(folder, lines);

    // Added after the last measurement, so that the peak covers the whole run.
    bench::addPeakMemory(lines, 200);
    bench::printSummary(lines.results());
}

// Returns 2, so that a wrong call can be told from a failure while working, which exits with 1.
int usage()
{
    std::fprintf(stderr, "usage: qalvor_bench generate FOLDER [large|photographed|small|played] [SEED] [SCALE]\n"
                         "       (photographed: the large school with the default picture and one photograph of 100 KB\n"
                         "       in ten students)\n"
                         "       (played: the large school with a year of every operation played through the pages' logic)\n"
                         "       qalvor_bench count FOLDER\n"
                         "       qalvor_bench check FOLDER   (the cross-checks between the subsystems; their disagreements)\n"
                         "       qalvor_bench run FOLDER [RUNS] [FILTER] [TSV]   (FILTER: the lines whose name holds it;\n"
                         "                                                     TSV: a file that receives the figures)\n"
                         "       qalvor_bench growth LABEL=TSV...   (the sizes' figures side by side, smallest first)\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so this must come first. A platform
    // already set in the environment is kept; otherwise the windows are drawn offscreen and no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    applyApplicationLook(app);
    const QStringList args = app.arguments();
    // The program's name, a command and one argument are the least any command needs. For growth
    // that argument is the first LABEL=TSV pair, not a folder.
    if (args.size() < 3)
        return usage();
    const QString command = args.at(1);
    const QString folder = args.at(2);
    try {
        if (command == QLatin1String("generate")) {
            // QStringList::value gives an empty string past the end, so a missing argument is no
            // error here. A missing or unknown kind yields the large school.
            const QString kind = args.value(3);
            if (kind == QLatin1String("played")) {
                // The scale is the sixth word and the seed the fifth, each "1" when left out:
                // "generate F played 7 0.5" plays half the year with seed 7. A word that is not a
                // number reads as 0.
                const double factor = args.value(5, QStringLiteral("1")).toDouble();
                const double ms = timedMs([&] {
                    schoolyear::playSchoolYear(folder, schoolyear::scaled(schoolyear::largeYear(), factor),
                                               args.value(4, QStringLiteral("1")).toUInt());
                });
                std::printf("played in %.1f s\n", ms / 1000.0);
                // The played year makes its own school, so the plain generator below must not run
                // on the same folder.
                return 0;
            }
            bench::SchoolSize size = kind == QLatin1String("small") ? bench::smallSchool() : bench::largeSchool();
            // Scaling gives a new size that replaces the old one; the choice of photographs is set
            // after it, on the size that is really generated.
            size = bench::scaled(size, args.value(5, QStringLiteral("1")).toDouble());
            size.realisticPhotographs = kind == QLatin1String("photographed");
            const double ms = timedMs([&] { bench::generateSchool(folder, size, args.value(4, QStringLiteral("1")).toUInt()); });
            std::printf("generated in %.1f s\n", ms / 1000.0);
        } else if (command == QLatin1String("count")) {
            const bench::SchoolCounts c = bench::countSchool(folder);
            std::printf("students %lld, identities %lld, marks rows %lld, report cards %lld, absences %lld, teachers %lld,"
                        " register lines %lld, cash lines %lld, journal lines %lld, account rows %lld\n",
                        c.students, c.identities, c.marksRows, c.reportCards, c.absences, c.teachers, c.registerLines, c.cashLines,
                        c.journalLines, c.accountRows);
        } else if (command == QLatin1String("run")) {
            // Dropped once ahead of the lines to learn which way works on this machine, and
            // printed first, so the cold figures can be read for what they are.
            const bench::CacheDrop how = bench::dropPageCache(folder);
            std::printf("cold runs: %s\n", bench::describe(how));
            // For "run F 5 bank out.tsv" the words at 3, 4 and 5 are the runs, the filter and the
            // file. Runs default to 7. The filter comes first in this call though it is typed
            // second.
            Lines lines(args.value(4), args.value(3, QStringLiteral("7")).toInt(), [&] { bench::dropPageCache(folder); },
                        args.value(5));
            // The drop is handed over a second time because the startup line is measured by a
            // function that takes it directly.
            measure(folder, lines, [&] { bench::dropPageCache(folder); });
        } else if (command == QLatin1String("check")) {
            // The exit code is 0 when the check returns no disagreement and 1 for any other count,
            // so a script can act on it.
            return schoolyear::printSchoolCheck(folder) == 0 ? 0 : 1;
        } else if (command == QLatin1String("startup-child")) {
            // The exit code of this command is the one the startup function returns.
            return bench::runStartupChild(folder);
        } else if (command == QLatin1String("growth")) {
            QList<std::pair<QString, QList<bench::LineResult>>> sizes;
            // The label ends at the first equals sign and the rest is the path, so
            // "big=out/a=b.tsv" gives the label big and the path out/a=b.tsv. The pairs keep the
            // order typed, which is why the smallest must come first.
            for (const QString &size : args.mid(2))
                sizes.append({size.section(u'=', 0, 0), bench::readTsv(size.section(u'=', 1))});
            bench::printGrowth(sizes);
        } else {
            return usage();
        }
    } catch (const DatabaseError &error) {
        // A database error carries its message as a QString, so it has a handler of its own ahead
        // of the general one.
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
