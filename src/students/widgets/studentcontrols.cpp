#include "students/widgets/studentcontrols.h"

#include "core/keyfilters.h"

#include <QComboBox>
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

QWidget *panel(const QString &objectName, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(objectName);
    return widget;
}

} // namespace qalvor::students
