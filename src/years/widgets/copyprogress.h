#pragma once

#include "core/filesteps.h"

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace qalvor::years {

// The progress window of a backup or a restore: it shows once a copy takes a moment, keeps the
// program painting, closes at the last bytes, and its cancel button stops the copy at the next step.
class CopyProgress {
public:
    explicit CopyProgress(QWidget *parent);
    ~CopyProgress();
    CopyProgress(const CopyProgress &) = delete;
    CopyProgress &operator=(const CopyProgress &) = delete;

    // Told the bytes copied and the total; false once the user cancelled.
    filesteps::Progress callback();

private:
    void show();

    QWidget *m_parent;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_clock;
    bool m_cancelled = false;
};

} // namespace qalvor::years
