#pragma once

#include <QString>
#include <QStringView>

namespace qalvor {

// A text the database can hold as it stands: valid UTF-16 (every surrogate in its pair) and no control
// character but tab, line feed and carriage return, which multi-line boxes carry. SQLite would
// otherwise store something else: a lone surrogate swallows the character after it.
bool isStorableText(QStringView text);

// The text of a one-line value (a name, a serial, a code): every line break, a pair CR LF counted as
// one, becomes a blank.
QString oneLine(QStringView text);

} // namespace qalvor
