#pragma once

#include "core/filesteps.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace qalvor::years {

// The progress window of a backup or a restore: it shows once a copy takes a moment, keeps the
// program painting, and its cancel button stops the copy at the next step.
class CopyProgress {
public:
    explicit CopyProgress(QWidget *parent);
    ~CopyProgress();
    CopyProgress(const CopyProgress &) = delete;
    CopyProgress &operator=(const CopyProgress &) = delete;

    // Told the bytes copied and the total; false once the user cancelled.
    filesteps::Progress callback();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace qalvor::years
