#pragma once

#include <QStringView>

namespace qalvor {

// A text the database can hold as it stands: valid UTF-16 (every surrogate in its pair) and no control
// character but tab, line feed and carriage return, which multi-line boxes carry. SQLite would
// otherwise store something else: a lone surrogate swallows the character after it.
bool isStorableText(QStringView text);

} // namespace qalvor
