#pragma once

class QString;
class QWidget;

namespace qalvor {
class AppContext;
} // namespace qalvor

namespace qalvor::shell {

// Builds (loads) the page of a toolbar key's page name as a child of the main window's page area;
// the main window then slides it in and closes it on the next toolbar click.
QWidget *createPage(const QString &pageName, AppContext &context, QWidget *parent);

} // namespace qalvor::shell
