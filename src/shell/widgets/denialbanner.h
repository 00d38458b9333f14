#pragma once

#include "shell/bannersteps.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace qalvor {
class AppContext;
} // namespace qalvor

namespace qalvor::shell {

// The denial banner "message": slides in across the main window's page area, blinks its text,
// holds it, and closes itself. Its timer is its own child, so it dies with the banner.
class DenialBanner : public QWidget {
    Q_OBJECT
public:
    DenialBanner(AppContext &context, QWidget *parent);

    // (Re)starts the banner from the right with the counter at 0.
    void start();
    // One step, as the timer runs it.
    void step();
    const BannerSteps &steps() const { return m_steps; }
    // Places the banner over its parent, the page area, for the current step.
    void place();

private:
    AppContext &m_context;
    BannerSteps m_steps;
    QLabel *m_text;
    QTimer *m_timer;
};

} // namespace qalvor::shell
