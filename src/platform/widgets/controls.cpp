#include "platform/widgets/controls.h"

#include <QLabel>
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

} // namespace qalvor
