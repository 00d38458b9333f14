#include "platform/reportservice.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/reportstorage.h"
#include "platform/reporttexts.h"
#include "platform/reportviewer.h"

namespace qalvor::reports {

Built build(AppContext &context, const Registry &registry, const QString &name, const Filter &filter,
            const QList<QByteArray> &pictures)
{
    const Definition *definition = registry.find(name);
    if (!definition)
        return {std::nullopt, texts::kUnknownReport};
    if (!filter.isValid())
        return {std::nullopt, texts::kBadFilter};
    if (const auto field = filter.field(); field && !definition->filters.contains(*field))
        return {std::nullopt, texts::kFilterNotTaken};

    const QString year = context.session().workingYear();
    ReportInput input;
    try {
        input.rows = readRows(context.year().withCards(), definition->table, filter);
    } catch (const DatabaseError &error) {
        qWarning("report %s: %s", qPrintable(name), error.what());
        return {std::nullopt, texts::cardsUnavailable(year)};
    }
    input.pictures = pictures;
    input.heading = Heading{context.session().panel(Session::Institution), year, definition->title, context.today()};
    return {definition->layout(definition->name, input), QString()};
}

bool open(AppContext &context, const Registry &registry, const QString &name, const Filter &filter,
          const QList<QByteArray> &pictures)
{
    const Built built = build(context, registry, name, filter, pictures);
    if (!built.document) {
        context.prompter().error(built.error);
        return false;
    }
    ReportViewer *viewer = context.reportViewer();
    if (!viewer) {
        context.prompter().error(texts::kNoViewer);
        return false;
    }
    viewer->show(*built.document);
    return true;
}

bool open(AppContext &context, const QString &name, const Filter &filter, const QList<QByteArray> &pictures)
{
    if (!context.reports()) {
        context.prompter().error(texts::kUnknownReport);
        return false;
    }
    return open(context, *context.reports(), name, filter, pictures);
}

} // namespace qalvor::reports
