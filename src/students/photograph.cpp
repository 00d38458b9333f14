/*
 * Reads a chosen picture file within the size limit and supplies the built-in picture for a
 * student who has none.
 */
#include "students/photograph.h"

#include "students/studentstexts.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace qalvor::students {

std::optional<QByteArray> readPhoto(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPhotoBytes)
        return std::nullopt;
    // Asking for one byte over the limit exposes a file that proves larger than the size reported
    // above.
    QByteArray bytes = file.read(kMaxPhotoBytes + 1);
    if (bytes.size() > kMaxPhotoBytes || bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Decoding is only a test; the original bytes are returned, not the decoded image.
    if (reader.read().isNull())
        return std::nullopt;
    return bytes;
}

QByteArray defaultPhoto(const QString &sex)
{
    QFile file(sex == texts::kGirl ? QStringLiteral(":/students/nophotof.png") : QStringLiteral(":/students/nophotom.png"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace qalvor::students
