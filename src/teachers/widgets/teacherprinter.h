#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace qalvor {

class AppContext;
class YearDatabase;
class PrintWait;

// The one print wait of the teachers page: a print refills its print table, then the ramp runs and
// the report opens at its end. While a wait runs every print button of the page is disabled (the
// teacher list's is replaced by the bar), so one print runs at a time; afterwards each button is
// enabled again as its own tab allows. A print table that cannot be refilled opens no report, and the
// office is told.
class TeacherPrinter : public QObject {
    Q_OBJECT
public:
    // `place` shows `listButton` or the bar in its place during a wait.
    TeacherPrinter(AppContext &context, QStackedWidget *place, QPushButton *listButton, QProgressBar *bar,
                   QObject *parent);

    void addButton(QPushButton *button);
    // Whether the button may print when no wait runs (a register's after its period view).
    void setAllowed(QPushButton *button, bool allowed);

    // Runs `refill` on the working year (it writes a print table of the cards database), then the wait
    // that opens `report`.
    // False, with nothing opened, when a wait is running or the print table could not be written.
    bool print(const QString &report, const std::function<void(YearDatabase &)> &refill);
    bool isRunning() const;
    // One tick of the wait, as its timer would run it.
    void step();

private:
    void showButtons();

    AppContext &m_context;
    QStackedWidget *m_place;
    QPushButton *m_listButton;
    QProgressBar *m_bar;
    PrintWait *m_wait;
    QHash<QPushButton *, bool> m_allowed;
};

} // namespace qalvor
