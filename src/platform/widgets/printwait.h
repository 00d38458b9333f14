#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QProgressBar;

namespace qalvor {

class AppContext;
class ProgressRamp;

// The wait between writing a report's data and opening the report: the shared progress ramp on its
// bar. The page's print buttons stay disabled from the start until the report has been opened, so a
// second start cannot take the place of the first report.
class PrintWait : public QObject {
    Q_OBJECT
public:
    PrintWait(QProgressBar *bar, AppContext &context, QList<QAbstractButton *> buttons, int intervalMs = 100);

    // Disables the buttons and starts the ramp; at its end runs `open` and enables again the buttons
    // that were enabled at the start.
    // False, and nothing done, while a wait is running.
    bool start(std::function<void()> open);
    bool isRunning() const;
    // One tick, as the timer would run it.
    void step();

private:
    static void enableButtons(const QList<QPointer<QAbstractButton>> &buttons, bool on);

    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    QList<QPointer<QAbstractButton>> m_buttons;
};

} // namespace qalvor
