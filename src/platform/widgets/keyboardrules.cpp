#include "platform/widgets/keyboardrules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace qalvor {
namespace {

class KeyboardRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *list = qobject_cast<QAbstractItemView *>(watched))
                list->setTabKeyNavigation(false);
        } else if (event->type() == QEvent::KeyPress) {
            return pressesButton(watched, static_cast<QKeyEvent *>(event));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Enter, or Enter of the number pad, on a push or tool button that has the focus clicks it once: a
    // held key does not click again. A button that handles Enter itself (a dialog's) is clicked here
    // alike, never twice.
    static bool pressesButton(QObject *watched, const QKeyEvent *key)
    {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)) || !button->hasFocus())
            return false;
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void installKeyboardRules(QApplication &app)
{
    app.installEventFilter(new KeyboardRules(&app));
}

QString focusedButtonRule()
{
    return QStringLiteral("\nQPushButton:focus { border: 2px solid #0f2916; }\n");
}

} // namespace qalvor
