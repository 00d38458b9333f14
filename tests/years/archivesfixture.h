#pragma once

#include "support/testfolder.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <memory>

namespace qalvor::test {

// A data folder installed for the year 2012-2013 with archived years beside it, each with its own
// databases (copies of the year in use marked with the year's name, so that files tell years apart),
// and a context logged in as the first user.
class ArchivesFixture {
public:
    explicit ArchivesFixture(const QStringList &archived = {QStringLiteral("2010-2011"), QStringLiteral("2011-2012")});

    QString folder() const { return m_folder.path(); }
    QString file(const QString &name) const { return m_folder.file(name); }
    QString year() const { return m_folder.year(); }
    AppContext &context() { return *m_context; }
    ScriptedPrompter &prompter() { return prompterOf(*m_context); }

    // A context whose clock moves on a second at every reading, for operations named after the moment.
    void useTickingClock();
    // An archived year: its archived database and cards database, and its row in the year list.
    void addArchivedYear(const QString &year);
    // The year list as "ann|act|sup" rows, then the erasures as "num|ann|nom".
    QStringList yearListState() const;
    // Every file of the folder (hidden ones too) with its bytes.
    QMap<QString, QByteArray> files() const;

private:
    TestFolder m_folder;
    std::unique_ptr<AppContext> m_context;
};

QByteArray bytesOf(const QString &path);
// The files of a folder with their bytes, the hidden ones included.
QMap<QString, QByteArray> filesOf(const QString &folder);
// The program's files of a folder (databases, erased years' files) with their bytes.
QMap<QString, QByteArray> programFilesOf(const QString &folder);
// Every entry of a folder, files and folders, hidden ones included, by name.
QStringList entriesOf(const QString &folder);

} // namespace qalvor::test
