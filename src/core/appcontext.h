#pragma once

#include "core/session.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace qalvor {

class Prompter;
class YearDatabase;
namespace reports {
class Registry;
class ReportViewer;
} // namespace reports

// Everything a page needs from outside itself: the data folder, the shared state, the databases, the
// prompts, the clock and the speed of animations. Nothing else is global.
class AppContext {
public:
    using Clock = std::function<QDateTime()>;
    // Opens a file in the desktop; false when it could not.
    using Opener = std::function<bool(const QString &path)>;

    AppContext(QString folder, std::unique_ptr<Prompter> prompter, Clock clock = {});
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    const QString &folder() const { return m_folder; }
    QString path(const QString &fileName) const;

    Session &session() { return m_session; }
    Prompter &prompter() { return *m_prompter; }
    YearDatabase &year() { return *m_year; }

    QDateTime now() const;
    QDate today() const { return now().date(); }

    // Started with --maintenance: the tools for bulk repairs are offered to administrators.
    bool maintenance() const { return m_maintenance; }
    void setMaintenance(bool on) { m_maintenance = on; }

    // Milliseconds for a timer of the given nominal length; tests set the scale to 0 and step the
    // animations themselves.
    int interval(int nominalMs) const;
    void setTimeScale(double scale) { m_timeScale = scale; }
    double timeScale() const { return m_timeScale; }

    // Opens a file the program has just written with the desktop's application for it (a spreadsheet,
    // a text file). When that fails the user is told where the file is; returns whether it opened.
    bool openInDesktop(const QString &path);
    // The program gives the desktop's opener; until then nothing opens. Tests give their own: an opener
    // that returns nothing stands for one that always opens.
    template <class F>
    void setOpener(F opener)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F, const QString &>>)
            m_opener = [opener = std::move(opener)](const QString &path) {
                opener(path);
                return true;
            };
        else
            m_opener = std::move(opener);
    }

    // Runs the start sequence again (the year list, the panels, the start panel): after the files of
    // the data folder were replaced. The shell runs it once the operation that asked has returned.
    void startAgain();
    void setStartAgain(std::function<void()> run) { m_startAgain = std::move(run); }

    // Where built reports are shown: the main window's previews, which outlive the page that asked.
    // nullptr while no window shows reports.
    reports::ReportViewer *reportViewer() const { return m_reportViewer; }
    void setReportViewer(reports::ReportViewer *viewer) { m_reportViewer = viewer; }
    // The program's reports, which pages open by name; none until the program gives them.
    const reports::Registry *reports() const { return m_reports; }
    void setReports(const reports::Registry *registry) { m_reports = registry; }

private:
    QString m_folder;
    Session m_session;
    std::unique_ptr<Prompter> m_prompter;
    std::unique_ptr<YearDatabase> m_year;
    Clock m_clock;
    Opener m_opener;
    std::function<void()> m_startAgain;
    reports::ReportViewer *m_reportViewer = nullptr;
    const reports::Registry *m_reports = nullptr;
    double m_timeScale = 1.0;
    bool m_maintenance = false;
};

// The accounting right of the logged-in user as the session holds it at this moment. The handlers of
// the accounting page and of the cash desk's accounting tabs, codes and reversals ask it at each click,
// so that a right withdrawn while the page is open stops them.
bool hasAccountingRight(AppContext &context);

} // namespace qalvor
