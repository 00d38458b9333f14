#include "platform/widgets/typeddateedit.h"

#include "core/numberreading.h"
#include "platform/widgets/entrytexts.h"
#include "platform/widgets/refusalhint.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace qalvor {
namespace {

bool isEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

// The most days the month ever has (29 for February).
int mostDaysOf(int month)
{
    return QDate(2000, month, 1).daysInMonth();
}

class TypedDateEdit : public QDateEdit {
public:
    TypedDateEdit(const QDate &initial, QWidget *parent)
        : QDateEdit(initial, parent)
        , m_enterGuard(new EnterGuard(this))
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const QString typed = latinDigits(event->text());
        if (plain && typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9') {
            typeDigit(typed.at(0).unicode() - u'0');
            event->accept();
            return;
        }
        if (plain && (typed == u"/" || typed == u"-" || typed == u".")) {
            typeSeparator();
            event->accept();
            return;
        }
        if (!isModifierKey(event->key()))
            finishTyping();
        QDateEdit::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        // Installed last, the guard sees Enter before the form's own filter presses its button.
        removeEventFilter(m_enterGuard);
        installEventFilter(m_enterGuard);
        QDateEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        finishTyping();
        QDateEdit::focusOutEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        finishTyping();
        QDateEdit::mousePressEvent(event);
    }
    // A date is typed whole, its parts reached with a separator or the arrows: Tab and Shift+Tab leave
    // the box as they leave any other field, rather than stepping through its day, month and year.
    bool focusNextPrevChild(bool next) override
    {
        return QWidget::focusNextPrevChild(next);
    }

private:
    // Enter with a date that cannot be read refuses it and goes no further.
    class EnterGuard : public QObject {
    public:
        explicit EnterGuard(TypedDateEdit *edit)
            : QObject(edit)
            , m_edit(edit)
        {
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(event)))
                return !m_edit->finishTyping();
            return QObject::eventFilter(watched, event);
        }

    private:
        TypedDateEdit *m_edit;
    };

    bool wholeTextSelected() const
    {
        const QLineEdit *line = lineEdit();
        return line->hasSelectedText() && line->selectedText().size() == line->text().size();
    }

    // The first key of a typing starts the date over from its day, wherever a click or Shift+Tab left
    // the caret: a date is read whole from its first character.
    void startTyping()
    {
        if (m_typing && !wholeTextSelected())
            return;
        m_buffer.clear();
        setCurrentSection(DaySection);
        if (!m_typing) {
            m_typing = true;
            m_before = date();
        }
    }

    void typeDigit(int digit)
    {
        startTyping();
        const Section section = currentSection();
        if (section != DaySection && section != MonthSection && section != YearSection)
            return;
        if (m_refused) {
            showRefusal(this, entrytexts::kDateNotReadable);
            return;
        }
        if (m_section != section)
            m_buffer.clear();
        m_section = section;
        m_moved = false;
        const QString buffer = m_buffer + QChar(u'0' + digit);
        if (section == YearSection)
            typeYear(buffer);
        else
            typeDayOrMonth(section, buffer);
        setSelectedSection(currentSection());
    }

    void typeDayOrMonth(Section section, const QString &buffer)
    {
        const int value = buffer.toInt();
        const int limit = section == DaySection ? 31 : 12;
        if (value > limit || (buffer.size() == 2 && value == 0)) {
            refuseKey(entrytexts::kDateNotReadable);
            return;
        }
        // A leading zero waits for its digit.
        if (value > 0 && !(section == DaySection ? showDay(value) : showMonth(value))) {
            refuseKey(entrytexts::kDateNotReadable);
            return;
        }
        m_buffer = buffer;
        if (buffer.size() == 2 || value * 10 > limit)
            moveOn(section);
    }

    void typeYear(const QString &buffer)
    {
        if (buffer.size() < 4) {
            m_buffer = buffer;
            return;
        }
        m_buffer.clear();
        // The date is whole: it stands, or is refused whole.
        if (m_refused || !showYear(buffer.toInt()))
            refuseDate(entrytexts::kDateNotReadable);
        endTyping();
    }

    void typeSeparator()
    {
        startTyping();
        if (m_refused) {
            showRefusal(this, entrytexts::kDateNotReadable);
            return;
        }
        if (m_moved) {
            m_moved = false;
            return;
        }
        const Section section = currentSection();
        const bool typedHere = m_section == section && !m_buffer.isEmpty();
        if (section == YearSection) {
            if (typedHere)
                refuseKey(entrytexts::kYearOfFourDigits);
            return;
        }
        if (section != DaySection && section != MonthSection)
            return;
        if (typedHere && m_buffer.toInt() == 0) {
            refuseKey(entrytexts::kDateNotReadable);
            return;
        }
        moveOn(section);
        // A move the user asked for: the next separator is a move of its own.
        m_moved = false;
        setSelectedSection(currentSection());
    }

    void moveOn(Section section)
    {
        m_buffer.clear();
        setCurrentSection(section == DaySection ? MonthSection : YearSection);
        m_moved = true;
    }

    // A typed day the shown month lacks shows as the month's last day until the month or the year
    // that has it is typed.
    bool showDay(int day)
    {
        m_typedDay = day;
        const QDate now = date();
        return show(now.year(), now.month(), day);
    }

    bool showMonth(int month)
    {
        if (m_typedDay && *m_typedDay > mostDaysOf(month))
            return false;
        return show(date().year(), month, m_typedDay.value_or(date().day()));
    }

    bool showYear(int year)
    {
        const int month = date().month();
        const QDate first(year, month, 1);
        if (!first.isValid() || (m_typedDay && *m_typedDay > first.daysInMonth()))
            return false;
        return show(year, month, m_typedDay.value_or(date().day()));
    }

    bool show(int year, int month, int day)
    {
        const QDate first(year, month, 1);
        const QDate shown(year, month, qMin(day, first.daysInMonth()));
        if (!shown.isValid() || shown < minimumDate() || shown > maximumDate())
            return false;
        setDate(shown);
        return true;
    }

    // A key that cannot continue the date refuses the whole date at once: the box shows the date it
    // held, and the keys that follow are refused too until the typing ends.
    void refuseKey(const QString &why)
    {
        setDate(m_before);
        showRefusal(this, why);
        m_refused = true;
    }

    void refuseDate(const QString &why)
    {
        setDate(m_before);
        showRefusal(this, why);
    }

    // Ends the typing: false, the date brought back to what it was and the refusal told, when what was
    // typed cannot be read as a date.
    bool finishTyping()
    {
        const bool partYear = m_section == YearSection && !m_buffer.isEmpty();
        const bool loneZero = m_section != YearSection && !m_buffer.isEmpty() && m_buffer.toInt() == 0;
        const bool dayMissing = m_typedDay && date().day() != *m_typedDay;
        const bool readable = !(m_refused || partYear || loneZero || dayMissing);
        if (!readable)
            refuseDate(partYear && !m_refused ? entrytexts::kYearOfFourDigits : entrytexts::kDateNotReadable);
        endTyping();
        return readable;
    }

    void endTyping()
    {
        m_typing = false;
        m_refused = false;
        m_buffer.clear();
        m_section = NoSection;
        m_moved = false;
        m_typedDay.reset();
    }

    EnterGuard *m_enterGuard;
    bool m_typing = false;       // keys typed since the box was entered or the last date was whole
    QDate m_before;              // the date before the typing began
    QString m_buffer;            // digits typed into the current part
    Section m_section = NoSection;
    bool m_moved = false;        // the last digit moved on to the next part
    bool m_refused = false;      // a key of this date was refused
    std::optional<int> m_typedDay;
};

} // namespace

QDateEdit *typedDateEdit(const QDate &initial, QWidget *parent)
{
    return new TypedDateEdit(initial, parent);
}

} // namespace qalvor
