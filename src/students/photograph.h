#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Students' photographs: picture bytes kept exactly as the chosen file holds them.
namespace qalvor::students {

// Larger files are refused.
constexpr qint64 kMaxPhotoBytes = 5 * 1024 * 1024;

// The bytes of a picture file that may become a student's photograph: none when the file cannot be
// read, is larger than the limit or does not decode as a picture.
std::optional<QByteArray> readPhoto(const QString &path);
// The picture a student without a photograph receives: the girl's for "أنثى", the boy's otherwise.
QByteArray defaultPhoto(const QString &sex);

} // namespace qalvor::students
