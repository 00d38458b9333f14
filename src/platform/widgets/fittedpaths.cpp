#include "platform/widgets/fittedpaths.h"

#include "core/displaytext.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

#include <limits>

namespace qalvor {
namespace {

class PathFitter : public QObject {
public:
    PathFitter(QLabel *label, QString text, std::function<void(const QString &)> show)
        : QObject(label)
        , m_label(label)
        , m_text(std::move(text))
        , m_show(std::move(show))
    {
        label->installEventFilter(this);
    }

    // A label not shown yet takes its paths whole, and its window grows for them as far as it may;
    // laid out, it fits them to the width it got.
    void show(bool laidOut)
    {
        const qreal width = laidOut ? m_label->contentsRect().width() : std::numeric_limits<qreal>::infinity();
        m_shown = pathsFittedTo(m_text, QFontMetricsF(m_label->font()), width);
        if (m_shown != m_label->text())
            m_show(m_shown);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A text put on the label since by other means is left as it is.
        if (event->type() == QEvent::Resize && m_label->text() == m_shown)
            show(true);
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_label;
    QString m_text;
    std::function<void(const QString &)> m_show;
    QString m_shown;
};

} // namespace

void showFittingPaths(QLabel *label, const QString &text, std::function<void(const QString &)> show)
{
    const QObjectList children = label->children();
    for (QObject *child : children) {
        if (dynamic_cast<PathFitter *>(child))
            delete child;
    }
    if (!show)
        show = [label](const QString &shown) { label->setText(shown); };
    (new PathFitter(label, text, std::move(show)))->show(label->isVisible());
}

} // namespace qalvor
