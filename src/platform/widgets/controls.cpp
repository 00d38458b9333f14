#include "platform/widgets/controls.h"

#include "core/displaytext.h"
#include "core/keyfilters.h"

#include "platform/widgets/applicationlook.h"
#include "platform/widgets/entrytexts.h"
#include "platform/widgets/refusalhint.h"
#include "platform/widgets/typeddateedit.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace qalvor {

QLabel *plainLabel(const QString &text, QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

namespace {
const char kStoredText[] = "storedText";
}

void showStoredText(QLabel *label, const QString &stored)
{
    label->setProperty(kStoredText, stored);
    label->setText(isolateNumbers(stored));
}

QString storedText(const QLabel *label)
{
    const QString stored = label->property(kStoredText).toString();
    return label->text() == isolateNumbers(stored) ? stored : label->text();
}

QLabel *figureLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(QStringLiteral("0"), parent, objectName);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(twips(1500));
    label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

QPushButton *namedButton(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

namespace {

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void pressIfEnabled(QPushButton *button)
{
    if (button->isEnabled() && button->isVisible())
        button->click();
}

// Enter in a field that has no signal of its own for it (a name box, a list, a date picker) presses
// the form's button. A list whose popup is open keeps its Enter to choose the entry.
class EnterPresses : public QObject {
public:
    EnterPresses(QPushButton *button, QObject *parent)
        : QObject(parent)
        , m_button(button)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isEnterKey(event))
            return QObject::eventFilter(watched, event);
        if (auto *list = qobject_cast<QComboBox *>(watched); list && list->view()->isVisible())
            return false;
        pressIfEnabled(m_button);
        return true;
    }

private:
    QPointer<QPushButton> m_button;
};

} // namespace

void makeDefaultButton(QPushButton *button, std::initializer_list<QWidget *> fields)
{
    button->setAutoDefault(true);
    button->setDefault(true);
    for (QWidget *field : fields) {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            QObject::connect(line, &QLineEdit::returnPressed, button, [button] { pressIfEnabled(button); });
        else
            field->installEventFilter(new EnterPresses(button, field));
    }
}

void closeOnEscape(QWidget *form, QPushButton *close)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), form);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, close, [close] { pressIfEnabled(close); });
}

namespace {

// Tells whether the last key a closed list took stepped from entry to entry: an arrow key, or a letter
// of the entry's beginning the user is typing (the rest of the name must not land in the next box).
class SteppingKeys : public QObject {
public:
    using QObject::QObject;
    bool stepping = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp
                || key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
            // Space opens the list, whose choice moves on.
            const bool letter = !key->text().isEmpty() && key->text().at(0).isPrint() && !key->text().at(0).isSpace();
            stepping = !(key->modifiers() & Qt::AltModifier) && (arrow || letter);
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel) {
            stepping = event->type() == QEvent::Wheel;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void onListChoice(QComboBox *list, QWidget *next, std::function<void()> chosen)
{
    auto *keys = new SteppingKeys(list);
    list->installEventFilter(keys);
    QObject::connect(list, &QComboBox::activated, next, [keys, next, chosen = std::move(chosen)] {
        const bool stepped = keys->stepping;
        keys->stepping = false;
        if (chosen)
            chosen();
        if (!stepped)
            next->setFocus();
    });
}

void setTabOrderChain(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void moveTabOrderBefore(std::initializer_list<QWidget *> built, QWidget *next)
{
    const auto isBuilt = [built](const QWidget *w) {
        return std::any_of(built.begin(), built.end(), [w](const QWidget *root) { return root == w || root->isAncestorOf(w); });
    };
    // Tab stops only: a widget that hands its focus to a proxy is passed over by Tab and by setTabOrder.
    const auto stop = [](const QWidget *w) { return w->focusPolicy() != Qt::NoFocus && !w->focusProxy(); };
    QWidget *previous = next->previousInFocusChain();
    while (previous != next && (isBuilt(previous) || !stop(previous)))
        previous = previous->previousInFocusChain();
    QList<QWidget *> moving;
    for (QWidget *w = next->nextInFocusChain(); w != next; w = w->nextInFocusChain()) {
        if (isBuilt(w) && stop(w))
            moving << w;
    }
    for (QWidget *w : std::as_const(moving)) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QLineEdit *textBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    return box;
}

QLineEdit *digitsBox(const QString &objectName, QWidget *parent)
{
    QLineEdit *box = textBox(objectName, parent);
    filterDigits(box);
    return box;
}

QLineEdit *amountBox(const QString &objectName, QWidget *parent)
{
    QLineEdit *box = textBox(objectName, parent);
    filterAmount(box);
    return box;
}

void filterDigits(QLineEdit *box)
{
    box->setValidator(keyfilters::digitsOnly(box));
    explainRefusals(box, entrytexts::kDigitsOnly);
}

void filterAmount(QLineEdit *box)
{
    box->setValidator(keyfilters::amount(box));
    explainRefusals(box, entrytexts::kAmountOnly);
}

void filterPercent(QLineEdit *box)
{
    box->setValidator(keyfilters::percent(box));
    explainRefusals(box, entrytexts::kPercentOnly);
}

QLineEdit *numberTextBox(const QString &objectName, QWidget *parent)
{
    QLineEdit *box = textBox(objectName, parent);
    box->setValidator(keyfilters::latinDigits(box));
    return box;
}

QComboBox *listBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumWidth(160);
    return box;
}

QWidget *panel(const QString &objectName, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(objectName);
    return widget;
}

namespace {

// The picker's calendar in Arabic month and day names, small enough to leave most of the form in view.
QCalendarWidget *pickerCalendar(QDateEdit *picker)
{
    auto *calendar = new QCalendarWidget(picker);
    calendar->setLocale(programLocale());
    calendar->setLayoutDirection(Qt::RightToLeft);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Arabic has no short day names: the narrow ones (one letter each) keep the calendar small.
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setGridVisible(false);
    // The day table's columns would keep a minimum width of their own and push it wide.
    if (auto *days = calendar->findChild<QTableView *>()) {
        days->horizontalHeader()->setMinimumSectionSize(0);
        days->verticalHeader()->setMinimumSectionSize(0);
    }
    calendar->setFixedSize(300, 220);
    return calendar;
}

// Gives a picker its calendar at the first press of a key or a mouse button on it, before the picker
// opens its popup: a calendar is some fifty widgets, a page holds several pickers, and most are never
// opened.
class CalendarOnFirstPress : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            auto *picker = static_cast<QDateEdit *>(watched);
            picker->removeEventFilter(this);
            picker->setCalendarWidget(pickerCalendar(picker));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QDateEdit *datePicker(const QString &objectName, const QDate &initial, QWidget *parent)
{
    QDateEdit *picker = typedDateEdit(initial, parent);
    picker->setObjectName(objectName);
    // Latin digits whatever the machine's language.
    picker->setLocale(programLocale());
    // Day, month and year read left to right, as the office writes them. The direction comes first:
    // a right-to-left date edit reverses the sections of the format it is given.
    picker->setLayoutDirection(Qt::LeftToRight);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    picker->setCalendarPopup(true);
    picker->installEventFilter(new CalendarOnFirstPress(picker));
    return picker;
}

namespace {

// A plain text box that never takes a line break: Enter goes on to the form (its parent, or the filter
// that makeDefaultButton installs) and pasted lines are joined by blanks.
class OneLineTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (isEnterKey(event)) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source->hasText())
            return;
        QString text = source->text();
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        for (const QChar lineBreak : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
            text.replace(lineBreak, u' ');
        insertPlainText(text);
    }
};

} // namespace

QPlainTextEdit *nameBox(const QString &objectName, QWidget *parent)
{
    auto *box = new OneLineTextEdit(parent);
    box->setObjectName(objectName);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->document()->setDefaultTextOption(option);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    // Two lines of text, the document's margins, the skin's padding and the frame.
    const int lines = 2 * box->fontMetrics().lineSpacing();
    box->setFixedHeight(lines + 2 * int(box->document()->documentMargin()) + 2 * 3 + 2 * box->frameWidth() + 4);
    return box;
}

} // namespace qalvor
