#pragma once

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>

namespace qalvor::test {

// A C++ file of src: its path below src ("fees/feebooking.cpp") and its text.
struct SourceFile {
    QString path;
    QString text;
};

// Every .cpp and .h file of the source tree; a file that cannot be read stands with an empty text.
inline QList<SourceFile> sourceFiles()
{
    const QString root = QStringLiteral(QALVOR_SOURCE_DIR "/src/");
    QList<SourceFile> files;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.append({path.mid(root.size()), file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString()});
    }
    return files;
}

} // namespace qalvor::test
