#include "shell/widgets/shell.h"

#include "core/appcontext.h"

#include <QMainWindow>

namespace qalvor {

Shell::Shell(AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

Shell::~Shell() = default;

void Shell::start()
{
    m_window = std::make_unique<QMainWindow>();
    m_window->setObjectName(QStringLiteral("face"));
    m_window->setWindowTitle(QStringLiteral("Qalvor"));
    m_window->resize(1024, 700);
    m_window->show();
}

} // namespace qalvor
