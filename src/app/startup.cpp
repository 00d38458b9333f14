/*
 * Turns the command line into either an installation made without windows or the running program.
 * Both ways take their settings from parse(), which also settles the data folder. runCommand()
 * checks the first user before it installs anything. runWindows() holds the folder before it
 * tidies up, offers the first run if nothing is installed, finishes interrupted work and only then
 * builds the context and the shell on it.
 */
#include "app/startup.h"

#include "core/appcontext.h"
#include "core/displaytext.h"
#include "platform/desktopopen.h"
#include "core/installation.h"
#include "core/instancelock.h"
#include "platform/widgets/applicationlook.h"
#include "platform/widgets/eventguard.h"
#include "platform/widgets/qtprompter.h"
#include "platform/widgets/skin.h"
#include "shell/firstruncheck.h"
#include "shell/yearchoice.h"
#include "shell/widgets/firstrundialog.h"
#include "shell/widgets/shell.h"
#include "years/interruptedwork.h"
#include "shell/reportcatalog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace qalvor::app {
namespace {

// After parse() the folder is an absolute path; the other texts are empty when their option was
// not given.
struct Options {
    QString folder;
    QString firstUser;
    QString institution;
    bool maintenance = false;
};

// The application name must be set before this is called, because the default data location is
// derived from it. process() ends the program itself on a help request or an unknown option.
Options parse(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Qalvor: the office of a private school"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("folder"), QStringLiteral("Data folder of the installation."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("install"), QStringLiteral("Create the installation and exit.")});
    parser.addOption({QStringLiteral("first-user"), QStringLiteral("Name of the first user (with --install)."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("institution"), QStringLiteral("Name of the institution (with --install)."), QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("maintenance"), QStringLiteral("Offer the maintenance tools to administrators.")});
    parser.process(app);

    Options options;
    options.folder = parser.value(QStringLiteral("folder"));
    // The folder comes from --folder, else from QALVOR_HOME, else from the user's application data
    // location.
    if (options.folder.isEmpty())
        options.folder = qEnvironmentVariable("QALVOR_HOME");
    if (options.folder.isEmpty())
        options.folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A relative folder is resolved against the current directory: "data" given in /srv becomes
    // /srv/data.
    options.folder = QDir(options.folder).absolutePath();
    options.firstUser = parser.value(QStringLiteral("first-user"));
    options.institution = parser.value(QStringLiteral("institution"));
    options.maintenance = parser.isSet(QStringLiteral("maintenance"));
    return options;
}

} // namespace

// Works on the raw arguments because the kind of application object to create depends on the
// answer. Only whole arguments match, at whatever position, so "--folder DIR --install" counts as
// a command.
bool isCommand(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--install" || arg == "--help" || arg == "-h" || arg == "-?" || arg == "--help-all")
            return true;
    }
    return false;
}

// Returns 2 when the folder is already installed, and 1 when the first user is refused or the
// installation fails.
int runCommand(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Qalvor"));
    // --help ends here, before anything needs a display.
    const Options options = parse(app);
    if (installation::isInstalled(options.folder)) {
        std::fprintf(stderr, "qalvor: %s already holds an installation\n", qPrintable(options.folder));
        return 2;
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    // The password is read only once here, so the same text also serves as its repetition.
    if (const auto problem = shell::checkFirstUser(options.firstUser, password, password)) {
        std::fprintf(stderr, "qalvor: %s\n", qPrintable(problem->message));
        return 1;
    }
    try {
        installation::install(options.folder, {options.institution, options.firstUser, password, QDate::currentDate()});
    } catch (const installation::InstallationError &error) {
        // The terminal shows no bidirectional text: the messages go there without their display marks.
        std::fprintf(stderr, "qalvor: %s\nqalvor: %s\n",
                     qPrintable(withoutDisplayMarks(shell::installationFailedMessage(options.folder))),
                     qPrintable(withoutDisplayMarks(error.text())));
        return 1;
    }
    std::printf("qalvor: installation created in %s\n", qPrintable(options.folder));
    return 0;
}

int runProgram(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qalvor"));
    applyApplicationLook(app);
    const Options options = parse(app);
    return runWindows(app, options.folder, options.maintenance);
}

int runWindows(GuardedApplication &app, const QString &folder, bool maintenance)
{
    // Before the tidy-up, which would remove another running program's work in progress.
    const auto lock = instancelock::holdFolder(folder);
    // The lock is a local of this function, so the folder stays held through the first run, the
    // event loop and the final count.
    if (!lock) {
        // No context exists yet, so this message gets a prompter of its own.
        QtPrompter(skinStyleSheet(folder)).error(instancelock::heldMessage(folder));
        return 1;
    }
    installation::tidyUp(folder);
    if (!installation::isInstalled(folder)) {
        shell::FirstRunDialog dialog(folder, QDate::currentDate());
        // Closing the first run without completing it is a normal end, hence status 0.
        if (dialog.exec() != QDialog::Accepted)
            return 0;
    }
    years::finishInterruptedWork(folder);

    AppContext context(folder, std::make_unique<QtPrompter>(skinStyleSheet(folder)));
    context.setMaintenance(maintenance);
    context.setOpener(openWithDesktop);
    context.setReports(&reports::standardReports());
    app.setPrompter(&context.prompter());
    // Declared after the context, so it is destroyed before the context it refers to.
    shell::Shell shell(context);
    shell.start();
    const int status = QApplication::exec();
    // The application belongs to the caller and outlives the context, so it must let go of the
    // context's prompter before this function returns.
    app.setPrompter(nullptr);
    // The next start then shows its count at once, unless the year is written in between.
    shell::keepCountForNextStart(context);
    return status;
}

} // namespace qalvor::app
