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

// The largest value a day or a month takes.
int limitOf(QDateTimeEdit::Section section)
{
    return section == QDateTimeEdit::DaySection ? 31 : 12;
}

// Whether the digits typed into a day or a month can be one, or the start of one.
bool canBeDayOrMonth(QDateTimeEdit::Section section, const QString &digits)
{
    const int value = digits.toInt();
    return value <= limitOf(section) && !(digits.size() == 2 && value == 0);
}

// Whether the digits typed into a day or a month end it: two of them, or one that can take no second.
bool endsDayOrMonth(QDateTimeEdit::Section section, const QString &digits)
{
    return digits.size() == 2 || digits.toInt() * 10 > limitOf(section);
}

QDateTimeEdit::Section partAfter(QDateTimeEdit::Section section)
{
    return section == QDateTimeEdit::DaySection ? QDateTimeEdit::MonthSection : QDateTimeEdit::YearSection;
}

// Where the keys of a refused date stand: the part they fill and its digits. Only the shape of a date
// counts (two digits at most to a day or a month, four to the year, a separator between parts), and the
// bounds of a day and a month, so that the first key that cannot go on with it is known.
class RefusedDate {
public:
    // After the refused key: a digit that left `digits` in its part, or a separator that ended it.
    RefusedDate(QDateTimeEdit::Section section, const QString &digits, bool bySeparator)
        : m_section(section)
    {
        if (section == QDateTimeEdit::YearSection)
            m_digits = digits;
        else if (bySeparator)
            m_section = partAfter(section);
        else
            takeDayOrMonthDigits(digits);
    }

    // Takes the key when it goes on with the date; false when it cannot.
    bool takes(QChar key)
    {
        if (key == u'/') {
            if (m_moved) {
                m_moved = false;
                return true;
            }
            if (m_section == QDateTimeEdit::YearSection || m_digits.isEmpty() || m_digits.toInt() == 0)
                return false;
            m_section = partAfter(m_section);
            m_digits.clear();
            return true;
        }
        const QString digits = m_digits + key;
        if (m_section == QDateTimeEdit::YearSection) {
            m_digits = digits;
            m_moved = false;
            return true;
        }
        if (!canBeDayOrMonth(m_section, digits))
            return false;
        takeDayOrMonthDigits(digits);
        return true;
    }

    // Its year is typed: the date is over.
    bool whole() const { return m_section == QDateTimeEdit::YearSection && m_digits.size() == 4; }

private:
    void takeDayOrMonthDigits(const QString &digits)
    {
        m_moved = endsDayOrMonth(m_section, digits);
        if (m_moved) {
            m_section = partAfter(m_section);
            m_digits.clear();
        } else {
            m_digits = digits;
        }
    }

    QDateTimeEdit::Section m_section;
    QString m_digits;
    bool m_moved = false; // the last digit ended its part: a separator now is the same move
};

class TypedDateEdit : public QDateEdit {
public:
    TypedDateEdit(const QDate &initial, QWidget *parent)
        : QDateEdit(initial, parent)
        , m_guard(new Guard(this))
    {
        installEventFilter(m_guard);
        lineEdit()->installEventFilter(m_guard);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const QString typed = latinDigits(event->text());
        if (plain && typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9') {
            typeKey(typed.at(0));
            event->accept();
            return;
        }
        if (plain && (typed == u"/" || typed == u"-" || typed == u".")) {
            typeKey(u'/');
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
        removeEventFilter(m_guard);
        installEventFilter(m_guard);
        QDateEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        finishTyping();
        m_refusalStands = false;
        QDateEdit::focusOutEvent(event);
    }
    // A date is typed whole, its parts reached with a separator or the arrows: Tab and Shift+Tab leave
    // the box as they leave any other field, rather than stepping through its day, month and year.
    bool focusNextPrevChild(bool next) override
    {
        return QWidget::focusNextPrevChild(next);
    }

private:
    // Watches the box and its line: Enter goes no further with a date that cannot be read or just after
    // one was refused, and a click ends the typing, on the box's arrows as in its text (which belongs to
    // its line, not to the box).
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
                return !m_edit->takesEnter();
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                m_edit->finishTyping();
            return QObject::eventFilter(watched, event);
        }

    private:
        TypedDateEdit *m_edit;
    };

    // Enter goes on to the form only with a date that can be read. The first Enter after a refusal is
    // refused with it, so that a date typed whole and refused never saves the date the box went back to
    // unseen; the next one takes the date shown.
    bool takesEnter()
    {
        if (m_typing) {
            const bool readable = finishTyping();
            if (!readable)
                m_refusalStands = false;
            return readable;
        }
        if (!m_refusalStands)
            return true;
        m_refusalStands = false;
        showRefusal(this, entrytexts::kDateNotReadable);
        return false;
    }

    bool wholeTextSelected() const
    {
        const QLineEdit *line = lineEdit();
        return line->hasSelectedText() && line->selectedText().size() == line->text().size();
    }

    // The first key of a typing starts the date over from its day, wherever a click or Shift+Tab left
    // the caret: a date is read whole from its first character.
    void startTyping()
    {
        if (m_typing && (m_refusedDate || !wholeTextSelected()))
            return;
        m_buffer.clear();
        setCurrentSection(DaySection);
        if (!m_typing) {
            m_typing = true;
            m_before = date();
        }
    }

    // A digit or a separator ("/" for all three).
    void typeKey(QChar key)
    {
        startTyping();
        if (m_refusedDate)
            goOnWithRefusedDate(key);
        else if (key == u'/')
            typeSeparator();
        else
            typeDigit(key.digitValue());
    }

    // The keys that go on with a refused date, as far as its year, are refused with it. The first key
    // that cannot go on with it shows the user started a date of their own: it starts one, with the keys
    // typed since the refusal, as the first key of a typing does.
    void goOnWithRefusedDate(QChar key)
    {
        if (m_refusedDate->takes(key)) {
            m_keysSinceRefusal += key;
            showRefusal(this, entrytexts::kDateNotReadable);
            if (m_refusedDate->whole())
                endTyping();
            return;
        }
        const QString keys = m_keysSinceRefusal + key;
        endTyping();
        for (const QChar typed : keys)
            typeKey(typed);
    }

    void typeDigit(int digit)
    {
        const Section section = currentSection();
        if (section != DaySection && section != MonthSection && section != YearSection)
            return;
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
        if (!canBeDayOrMonth(section, buffer)) {
            refuseKey(entrytexts::kDateNotReadable, RefusedDate(section, buffer, false));
            return;
        }
        // A leading zero waits for its digit.
        if (value > 0 && !(section == DaySection ? showDay(value) : showMonth(value))) {
            refuseKey(entrytexts::kDateNotReadable, RefusedDate(section, buffer, false));
            return;
        }
        m_buffer = buffer;
        if (endsDayOrMonth(section, buffer))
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
        if (showYear(buffer.toInt())) {
            if (m_refusalStands)
                withdrawRefusal(this);
            m_refusalStands = false;
        } else
            refuseDate(entrytexts::kDateNotReadable);
        endTyping();
    }

    void typeSeparator()
    {
        if (m_moved) {
            m_moved = false;
            return;
        }
        const Section section = currentSection();
        const bool typedHere = m_section == section && !m_buffer.isEmpty();
        if (section == YearSection) {
            if (typedHere)
                refuseKey(entrytexts::kYearOfFourDigits, RefusedDate(section, m_buffer, true));
            return;
        }
        if (section != DaySection && section != MonthSection)
            return;
        if (typedHere && m_buffer.toInt() == 0) {
            refuseKey(entrytexts::kDateNotReadable, RefusedDate(section, m_buffer, true));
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
    // held, and the keys that go on with the refused date are refused with it.
    void refuseKey(const QString &why, const RefusedDate &rest)
    {
        refuseDate(why);
        m_refusedDate = rest;
        m_keysSinceRefusal.clear();
    }

    void refuseDate(const QString &why)
    {
        setDate(m_before);
        showRefusal(this, why);
        m_refusalStands = true;
    }

    // Ends the typing: false, the date brought back to what it was and the refusal told, when what was
    // typed cannot be read as a date.
    bool finishTyping()
    {
        const bool partYear = m_section == YearSection && !m_buffer.isEmpty();
        const bool loneZero = m_section != YearSection && !m_buffer.isEmpty() && m_buffer.toInt() == 0;
        const bool dayMissing = m_typedDay && date().day() != *m_typedDay;
        const bool refused = m_refusedDate.has_value();
        const bool readable = !(refused || partYear || loneZero || dayMissing);
        if (!readable)
            refuseDate(partYear && !refused ? entrytexts::kYearOfFourDigits : entrytexts::kDateNotReadable);
        else if (m_typing)
            m_refusalStands = false;
        endTyping();
        return readable;
    }

    void endTyping()
    {
        m_typing = false;
        m_refusedDate.reset();
        m_keysSinceRefusal.clear();
        m_buffer.clear();
        m_section = NoSection;
        m_moved = false;
        m_typedDay.reset();
    }

    Guard *m_guard;
    bool m_typing = false;       // keys typed since the box was entered or the last date was whole
    QDate m_before;              // the date before the typing began
    QString m_buffer;            // digits typed into the current part
    Section m_section = NoSection;
    bool m_moved = false;        // the last digit moved on to the next part
    std::optional<RefusedDate> m_refusedDate; // a key of this date was refused: where its keys stand
    QString m_keysSinceRefusal;  // the keys taken as the refused date's own
    bool m_refusalStands = false; // the last date typed was refused and nothing was typed since
    std::optional<int> m_typedDay;
};

} // namespace

QDateEdit *typedDateEdit(const QDate &initial, QWidget *parent)
{
    return new TypedDateEdit(initial, parent);
}

} // namespace qalvor
