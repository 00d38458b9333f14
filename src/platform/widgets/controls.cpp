#include "platform/widgets/controls.h"

#include "core/keyfilters.h"

#include "platform/widgets/applicationlook.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QLineEdit>
#include <QPushButton>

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

QPushButton *namedButton(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

void makeDefaultButton(QPushButton *button, std::initializer_list<QLineEdit *> fields)
{
    button->setAutoDefault(true);
    button->setDefault(true);
    for (QLineEdit *field : fields)
        QObject::connect(field, &QLineEdit::returnPressed, button, [button] {
            if (button->isEnabled())
                button->click();
        });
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
    box->setValidator(keyfilters::digitsOnly(box));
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
    auto *picker = new QDateEdit(initial, parent);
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

QPlainTextEdit *nameBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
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
