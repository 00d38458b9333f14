#pragma once

#include "core/appcontext.h"
#include "scriptedprompter.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

namespace qalvor::test {

// A temporary data folder made by the same first-run code the users run, and contexts over it with a
// scripted prompter, a fixed clock and animations that tests step themselves.
class TestFolder {
public:
    static inline const QString kUser = QStringLiteral("admin");
    static inline const QString kPassword = QStringLiteral("s3cret");

    explicit TestFolder(QDate today = QDate(2012, 10, 1));

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // The school year of the installation ("2012-2013" by default).
    QString year() const;
    QDateTime now() const { return m_now; }

    // A context whose working year is the installation's year.
    std::unique_ptr<AppContext> context() const;

private:
    QTemporaryDir m_dir;
    QDateTime m_now;
};

// Copies every file and folder of `from` into the existing folder `to`, with their permissions.
void copyFolder(const QString &from, const QString &to);

// The scripted prompter of a context made by TestFolder.
ScriptedPrompter &prompterOf(AppContext &context);

// Logs the installation's first user in, who holds every right: the session as login leaves it.
void logIn(AppContext &context);

} // namespace qalvor::test
