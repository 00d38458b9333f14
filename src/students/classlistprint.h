#pragma once

#include <QList>
#include <QString>

namespace qalvor::students {

// One line of a printed class list, as the class list grid shows it.
struct ClassListPrintRow {
    QString num; // number in class
    QString nom;
    QString ser;
    QString tel;
    QString adr; // national number
};

using ClassListPrintRows = QList<ClassListPrintRow>;

} // namespace qalvor::students
