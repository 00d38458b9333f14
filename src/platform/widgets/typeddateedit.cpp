#include "platform/widgets/typeddateedit.h"

#include "core/numberreading.h"
#include "core/typeddate.h"
#include "platform/widgets/entrytexts.h"
#include "platform/widgets/refusalhint.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace qalvor {
namespace {

// The longest text a date is typed as: 15/09/2026.
constexpr qsizetype kLongestTyping = 10;

bool isEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

// Keys that edit the typed text where the caret stands, as in any text box.
bool isEditingKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return !(key->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
    default:
        break;
    }
    return key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy)
        || key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}

// Keys that change the text: in a box that holds a date they begin a typing on the text it shows.
bool changesText(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste)
        || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}

bool isMousePress(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

class TypedDateEdit : public QDateEdit {
public:
    TypedDateEdit(const QDate &initial, QWidget *parent)
        : QDateEdit(initial, parent)
        , m_guard(new Guard(this))
        , m_hold(new PressHold(this))
    {
        installEventFilter(m_guard);
        lineEdit()->installEventFilter(m_guard);
    }

protected:
    // While a date is typed the text is the user's, whatever it reads as: only its characters and its
    // length are held to a date's.
    QValidator::State validate(QString &input, int &pos) const override
    {
        if (!m_typing)
            return QDateEdit::validate(input, pos);
        input = latinDigits(input);
        if (input.size() > kLongestTyping)
            return QValidator::Invalid;
        for (const QChar ch : input) {
            if (!isTypedDateCharacter(ch))
                return QValidator::Invalid;
        }
        return QValidator::Intermediate;
    }

    bool event(QEvent *event) override
    {
        // A shortcut (Escape closing a form) waits while a date is typed: the key comes to the box, which
        // ends the typing first.
        if (event->type() == QEvent::ShortcutOverride && checkTyping()) {
            event->accept();
            return true;
        }
        return QDateEdit::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        event->accept();
        checkTyping();
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const QString typed = latinDigits(event->text());
        if (plain && typed.size() == 1 && isTypedDateCharacter(typed.at(0))) {
            typeCharacter(typed.at(0));
            return;
        }
        if (isModifierKey(event->key()))
            return;
        if (m_typing && event->key() == Qt::Key_Escape) {
            putBack();
            return;
        }
        if (!m_typing && changesText(event))
            beginTyping(event->matches(QKeySequence::Paste));
        if (m_typing && isEditingKey(event)) {
            editText(event);
            return;
        }
        if (plain && !typed.isEmpty() && typed.at(0).isPrint()) {
            showRefusal(this, entrytexts::kDateNotReadable);
            return;
        }
        if (!settle())
            return;
        QDateEdit::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        // Installed last, the guard sees Enter before the form's own filter presses its button.
        removeEventFilter(m_guard);
        installEventFilter(m_guard);
        if (checkTyping())
            keepTypingOver(event);
        else
            QDateEdit::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        if (!checkTyping()) {
            QDateEdit::focusOutEvent(event);
            return;
        }
        // A menu or another window takes the focus for a while: the typing waits for it to come back.
        const bool forAWhile = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
        if (!forAWhile && settle()) {
            QDateEdit::focusOutEvent(event);
            return;
        }
        keepTypingOver(event);
        // Taken by a press the guard of the window did not see: the press is held (PressHold) and the
        // focus comes back to the text it refused.
        if (!forAWhile)
            QTimer::singleShot(0, this, [this] {
                if (m_typing && isVisible())
                    setFocus(Qt::OtherFocusReason);
            });
    }

    // An input method types as the keyboard does.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        for (const QChar ch : latinDigits(event->commitString())) {
            if (isTypedDateCharacter(ch))
                typeCharacter(ch);
            else
                showRefusal(this, entrytexts::kDateNotReadable);
        }
        event->accept();
    }

    // Shown again after the window was hidden, the box keeps the text being typed.
    void showEvent(QShowEvent *event) override
    {
        if (checkTyping())
            QWidget::showEvent(event);
        else
            QDateEdit::showEvent(event);
    }

    void wheelEvent(QWheelEvent *event) override
    {
        if (!settle()) {
            event->accept();
            return;
        }
        QDateEdit::wheelEvent(event);
    }

    // The text box's own menu: what it changes is typed text, read as any typing is.
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        const bool wasTyping = checkTyping();
        if (!wasTyping)
            beginTyping(false);
        const std::unique_ptr<QMenu> menu(lineEdit()->createStandardContextMenu());
        menu->exec(event->globalPos());
        if (!wasTyping && lineEdit()->text() == textFromDateTime(dateTime()))
            endTyping();
        else
            m_typedText = lineEdit()->text();
        event->accept();
    }

    // A date is typed whole, its parts reached with a separator or the arrows: Tab and Shift+Tab leave
    // the box as they leave any other field, rather than stepping through its day, month and year, once
    // what was typed is taken.
    bool focusNextPrevChild(bool next) override
    {
        if (!settle())
            return true;
        return QWidget::focusNextPrevChild(next);
    }

private:
    // Watches the box and its text: Enter goes on to the form only with a date the box took, and a
    // middle click does not paste into the text behind the box's back.
    class Guard : public QObject {
    public:
        explicit Guard(TypedDateEdit *edit)
            : QObject(edit)
            , m_edit(edit)
        {
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(event)))
                return !m_edit->settle();
            if (isMousePress(event) && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
                return true;
            return QObject::eventFilter(watched, event);
        }

    private:
        TypedDateEdit *m_edit;
    };

    // While a date is typed, watches every press and turn of the wheel in the box's window: one outside
    // the box's text ends the typing before it reaches what it was aimed at (a button, a tab, the
    // toolbar, the box's own arrows), and is held, its release with it, when what was typed is refused.
    // Presses in a menu or in another window go on.
    class PressHold : public QObject {
    public:
        explicit PressHold(TypedDateEdit *edit)
            : QObject(edit)
            , m_edit(edit)
        {
        }

        void watch(bool on)
        {
            m_holdRelease = false;
            if (on)
                qApp->installEventFilter(this);
            else
                qApp->removeEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonRelease && m_holdRelease) {
                m_holdRelease = false;
                return true;
            }
            if (!isMousePress(event) && event->type() != QEvent::Wheel)
                return false;
            if (QApplication::activePopupWidget() || !inEditWindow(watched))
                return false;
            const QWidget *target = targetOf(watched, static_cast<QSinglePointEvent *>(event));
            if (target && (target == m_edit->lineEdit() || m_edit->lineEdit()->isAncestorOf(target)))
                return false;
            if (event->type() == QEvent::Wheel && target && (target == m_edit || m_edit->isAncestorOf(target)))
                return false; // the box's own wheel ends the typing first
            if (m_edit->settle())
                return false;
            m_holdRelease = isMousePress(event);
            if (!m_edit->hasFocus())
                m_edit->setFocus(Qt::OtherFocusReason);
            return true;
        }

    private:
        bool inEditWindow(QObject *watched) const
        {
            QWidget *window = m_edit->window();
            if (auto *widget = qobject_cast<QWidget *>(watched))
                return widget->window() == window;
            return watched == window->windowHandle();
        }

        // The widget a press is aimed at: the one it is sent to, or the one under it when it comes to
        // the window first.
        static const QWidget *targetOf(QObject *watched, const QSinglePointEvent *event)
        {
            if (auto *widget = qobject_cast<QWidget *>(watched))
                return widget;
            return QApplication::widgetAt(event->globalPosition().toPoint());
        }

        TypedDateEdit *m_edit;
        bool m_holdRelease = false;
    };

    void beginTyping(bool startsOver)
    {
        m_typing = true;
        m_startsOver = startsOver;
        m_typedText = lineEdit()->text();
        // The date edit must not see the typed text: it would read it section by section and move the
        // caret to its sections.
        lineEdit()->blockSignals(true);
        m_hold->watch(true);
    }

    void endTyping()
    {
        m_typing = false;
        m_startsOver = false;
        m_typedText.clear();
        lineEdit()->blockSignals(false);
        m_hold->watch(false);
    }

    void typeCharacter(QChar ch)
    {
        if (!m_typing)
            beginTyping(true);
        QLineEdit *line = lineEdit();
        if (m_startsOver) {
            line->selectAll();
            m_startsOver = false;
        }
        if (!fitsTheText(QString(ch))) {
            showRefusal(this, entrytexts::kDateNotReadable);
            return;
        }
        line->insert(QString(ch));
        m_typedText = line->text();
        endAtTheYear();
    }

    void editText(QKeyEvent *event)
    {
        QLineEdit *line = lineEdit();
        const bool paste = event->matches(QKeySequence::Paste);
        if (paste && m_startsOver)
            line->selectAll();
        m_startsOver = false;
        if (paste && !fitsTheText(QGuiApplication::clipboard()->text())) {
            showRefusal(this, entrytexts::kDateNotReadable);
            return;
        }
        QCoreApplication::sendEvent(line, event);
        m_typedText = line->text();
        if (paste)
            endAtTheYear();
    }

    // Whether the text, put in place of what is chosen, leaves characters of a date no longer than one.
    bool fitsTheText(const QString &text) const
    {
        const QLineEdit *line = lineEdit();
        const QString latin = latinDigits(text);
        return std::all_of(latin.begin(), latin.end(), isTypedDateCharacter)
            && line->text().size() - line->selectedText().size() + latin.size() <= kLongestTyping;
    }

    // The fourth digit of the year typed at the end of the text ends the typing.
    void endAtTheYear()
    {
        const QLineEdit *line = lineEdit();
        if (line->cursorPosition() == line->text().size() && readTypedDate(line->text()).yearWhole)
            settle();
    }

    // Ends the typing when what was typed reads as a date the box takes, and takes it; otherwise tells
    // why beside the box, which keeps the text, and the next character typed starts the date over.
    bool settle()
    {
        if (!checkTyping())
            return true;
        const TypedDate reading = readTypedDate(lineEdit()->text());
        if (reading.fault == TypedDate::Fault::None && reading.date >= minimumDate() && reading.date <= maximumDate()) {
            endTyping();
            setDate(reading.date);
            withdrawRefusal(this);
            return true;
        }
        showRefusal(this, reading.fault == TypedDate::Fault::YearNotFourDigits ? entrytexts::kYearOfFourDigits
                                                                               : entrytexts::kDateNotReadable);
        m_startsOver = true;
        return false;
    }

    // A date set by the program while a date was typed replaces the typing, as it replaces any date shown;
    // a text changed another way (an input method) is still the typing.
    bool checkTyping()
    {
        const QString text = lineEdit()->text();
        if (!m_typing || text == m_typedText)
            return m_typing;
        if (text == textFromDateTime(dateTime())) {
            endTyping();
            withdrawRefusal(this);
        } else {
            m_typedText = text;
        }
        return m_typing;
    }

    // Escape: the date the box held, shown again.
    void putBack()
    {
        endTyping();
        setDate(date());
        withdrawRefusal(this);
    }

    // The focus comes or goes while a date is typed: the text and its caret stay as they are.
    void keepTypingOver(QFocusEvent *event)
    {
        QCoreApplication::sendEvent(lineEdit(), event);
        if (event->type() == QEvent::FocusIn)
            QWidget::focusInEvent(event);
        else
            QWidget::focusOutEvent(event);
    }

    Guard *m_guard;
    PressHold *m_hold;
    bool m_typing = false;     // the text is what was typed, not the date held
    bool m_startsOver = false; // the next character typed replaces the whole text
    QString m_typedText;       // the text as the typing left it
};

} // namespace

QDateEdit *typedDateEdit(const QDate &initial, QWidget *parent)
{
    return new TypedDateEdit(initial, parent);
}

} // namespace qalvor
