#pragma once

#include "core/appcontext.h"
#include "core/database.h"
#include "core/password.h"
#include "core/yeardatabase.h"

#include <QString>

namespace qalvor::test {

// Adds a user whose eight rights are the digits of `rights`, in the status-bar order (administration,
// partners, classes, students, teachers, cash desk, accounting, archives).
inline void addUser(AppContext &context, const QString &name, const QString &typed, const QString &rights)
{
    QVariantList values = {name, password::hash(typed)};
    for (const QChar digit : rights)
        values << QString(digit).toInt();
    context.year().cont1().run(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, Dir, par, cla, etu, pro, cai, com, "
                                              "Arc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               values);
}

inline void setStartDate(AppContext &context, const QString &date)
{
    context.year().cont1().run(QStringLiteral("UPDATE Tseries SET dat = ?"), {date});
}

} // namespace qalvor::test
