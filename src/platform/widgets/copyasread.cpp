/*
 * Copies a label's text to the clipboard without its display marks, through one event filter
 * installed on both the window and the label. The copy key is taken from either of them, the
 * context menu from the label alone, and both end in the same copy step.
 */
#include "platform/widgets/copyasread.h"

#include "core/displaytext.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace qalvor {
namespace {

class CopyPlainText : public QObject {
public:
    CopyPlainText(QWidget *window, QLabel *label)
        : QObject(label)
        , m_label(label)
    {
        // A key press the focused control ignores travels up to its parents, so the window's
        // filter meets only what was left over.
        window->installEventFilter(this);
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An empty label leaves the key alone: the clipboard keeps what the user put there.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)
            && !m_label->text().isEmpty()) {
            copy();
            return true;
        }
        if (event->type() == QEvent::ContextMenu && watched == m_label) {
            QMenu menu(m_label);
            menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &CopyPlainText::copy);
            // exec returns only once the menu has closed, so the menu can live on the stack.
            menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void copy() const
    {
        QString copied = m_label->hasSelectedText() ? m_label->selectedText() : m_label->text();
        // A chosen part that spans lines separates them as paragraphs.
        copied.replace(QChar::ParagraphSeparator, u'\n');
        QGuiApplication::clipboard()->setText(withoutDisplayMarks(copied));
    }

    QLabel *m_label;
};

} // namespace

void copyAsRead(QWidget *window, QLabel *label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label is the filter's parent and deletes it, so m_label stays valid while events arrive.
    new CopyPlainText(window, label);
}

} // namespace qalvor
