#pragma once

#include <QObject>

#include <functional>

class QProgressBar;
class QTimer;

namespace qalvor {

class AppContext;

// The progress ramp behind every success popup and print wait: the bar gains 8 a tick and, above
// 90, the timer stops and the finishing step runs; once it has run the bar is empty again. Its timer is a child of the bar, so closing the
// page stops it. Where the scaled timer does not run (time scale 0) a started ramp finishes at once.
// While a prompt is open the ramp waits: its end never lands on a question, nor changes the form the
// question is deciding about.
class ProgressRamp : public QObject {
    Q_OBJECT
public:
    ProgressRamp(QProgressBar *bar, AppContext &context, int intervalMs = 50);

    void start(std::function<void()> finished);
    // Stops without finishing; the bar keeps its value.
    void stop();
    bool isRunning() const;
    // One tick, as the timer would run it.
    void step();

private:
    AppContext &m_context;
    QProgressBar *m_bar;
    int m_intervalMs;
    QTimer *m_timer;
    std::function<void()> m_finished;
};

} // namespace qalvor
