#pragma once

#include "years/newyear.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace qalvor::years {

// The modal window shown while a new year is made: it names each phase as it begins and keeps the
// program painting. It has no cancel button: an opening is finished or undone, never left half way.
class NewYearProgressWindow {
public:
    explicit NewYearProgressWindow(QWidget *parent);
    ~NewYearProgressWindow();
    NewYearProgressWindow(const NewYearProgressWindow &) = delete;
    NewYearProgressWindow &operator=(const NewYearProgressWindow &) = delete;

    NewYearProgress callback();

private:
    void show(NewYearPhase phase);

    QWidget *m_parent;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace qalvor::years
