/*
 * Keeps one preview window for each document name, reusing it when that report is shown again.
 */
#include "platform/widgets/reportpreviews.h"

#include "core/appcontext.h"
#include "platform/widgets/reportpreview.h"

namespace qalvor::reports {

Previews::Previews(AppContext &context, QWidget *owner)
    : m_context(context)
    , m_owner(owner)
{
    m_context.setReportViewer(this);
}

Previews::~Previews()
{
    // A viewer registered later by another object stays in place.
    if (m_context.reportViewer() == this)
        m_context.setReportViewer(nullptr);
}

QList<PreviewWindow *> Previews::windows() const
{
    QList<PreviewWindow *> open;
    for (const QPointer<PreviewWindow> &window : m_windows)
        if (window)
            open << window;
    return open;
}

void Previews::show(const Document &document)
{
    // A QPointer turns null once its window is destroyed; such entries are dropped here.
    m_windows.removeAll(nullptr);
    PreviewWindow *window = nullptr;
    for (PreviewWindow *open : windows())
        if (open->document().name == document.name)
            window = open;
    if (!window) {
        window = new PreviewWindow(m_context, m_owner);
        m_windows << window;
    }
    // On false the window has already closed itself, and showing it would bring it back.
    if (!window->setDocument(document))
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace qalvor::reports
