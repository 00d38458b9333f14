#pragma once

class QIcon;
class QString;

namespace qalvor::shell {

// The picture of a toolbar button, drawn for its key: simple line drawings in the toolbar's colours.
QIcon toolbarIcon(const QString &key);

} // namespace qalvor::shell
