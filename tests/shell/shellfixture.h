#pragma once

#include "core/appcontext.h"
#include "core/database.h"
#include "core/password.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "shell/widgets/mainwindow.h"

#include <QAction>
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

// A user with every right logged in to the year, and the page of that toolbar key opened in the shown
// window, its slide done; null when no page opened.
inline QWidget *openWithEveryRight(shell::MainWindow &window, AppContext &context, const QString &year, const QString &key)
{
    Session &session = context.session();
    session.setPanel(Session::Year, year);
    for (int n = 1; n <= 8; ++n)
        session.setPanel(n, QStringLiteral("1"));
    session.setPanel(Session::User, QStringLiteral("someone"));
    session.setLoggedIn(true);
    window.findChild<QAction *>(key)->trigger();
    for (int i = 0; i < 20 && window.isSliding(); ++i)
        window.slideStep();
    return window.currentPage();
}

} // namespace qalvor::test
