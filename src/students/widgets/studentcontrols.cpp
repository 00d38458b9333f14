/*
 * Creates a drop-down list that carries an object name and starts 160 wide; its parent owns it,
 * and the caller fills it.
 */
#include "students/widgets/studentcontrols.h"

#include "core/keyfilters.h"

#include <QComboBox>
#include <QLineEdit>

namespace qalvor::students {

QComboBox *listBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumWidth(160);
    return box;
}

} // namespace qalvor::students
