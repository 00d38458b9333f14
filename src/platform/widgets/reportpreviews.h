#pragma once

#include "platform/reportviewer.h"

#include <QList>
#include <QPointer>

class QWidget;

namespace qalvor {

class AppContext;

namespace reports {

class PreviewWindow;

// The main window's report previews: every report a page opens is shown in a window of the main
// window, so it stays on screen when the page goes on or closes. A report opened again replaces the
// pages of its window.
class Previews : public ReportViewer {
public:
    // Registers itself as the context's report viewer until destroyed.
    Previews(AppContext &context, QWidget *owner);
    ~Previews() override;
    Previews(const Previews &) = delete;
    Previews &operator=(const Previews &) = delete;

    void show(const Document &document) override;
    // The windows still open, oldest first.
    QList<PreviewWindow *> windows() const;

private:
    AppContext &m_context;
    QWidget *m_owner;
    QList<QPointer<PreviewWindow>> m_windows;
};

} // namespace reports
} // namespace qalvor
