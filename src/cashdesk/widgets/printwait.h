#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QProgressBar;
class QPushButton;

namespace qalvor {
class AppContext;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::cashdesk {

// The page's one print wait: between filling a staging table and opening its report, every print
// button of the page stays disabled, so that no second print can replace the first.
class PrintWait : public QObject {
    Q_OBJECT
public:
    PrintWait(AppContext &context, QProgressBar *bar);

    void addButton(QPushButton *button);
    // Disables every print button, waits, runs `open`, enables them again.
    void start(std::function<void()> open);
    bool isWaiting() const;

private:
    QList<QPushButton *> m_buttons;
    ProgressRamp *m_ramp;
};

} // namespace qalvor::cashdesk
