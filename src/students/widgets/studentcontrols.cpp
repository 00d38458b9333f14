#include "students/widgets/studentcontrols.h"

#include "core/keyfilters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace qalvor::students {

QLineEdit *digitsBox(const QString &objectName, QWidget *parent)
{
    QLineEdit *box = textBox(objectName, parent);
    box->setValidator(keyfilters::digitsOnly(box));
    return box;
}

QLineEdit *textBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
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

QDateEdit *datePicker(const QString &objectName, const QDate &initial, QWidget *parent)
{
    auto *picker = new QDateEdit(initial, parent);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    // The direction first: a right-to-left date edit reverses the sections of its format.
    picker->setLayoutDirection(Qt::LeftToRight);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

QWidget *panel(const QString &objectName, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(objectName);
    return widget;
}

} // namespace qalvor::students
