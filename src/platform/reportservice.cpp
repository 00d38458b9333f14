/*
 * Turns a report name and a filter into a laid-out document and shows it. build checks the
 * request, reads the rows and calls the definition's layout. Both open functions go through it,
 * sending a refusal to the prompter and a finished document to the viewer. For a report read by
 * page, the layout is given a reader that can go back to the database later, tied to the year the
 * report was opened in.
 */
#include "platform/reportservice.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/reportstorage.h"
#include "platform/reporttexts.h"
#include "platform/reportviewer.h"

namespace qalvor::reports {
namespace {

// The report's rows as its pages read them, from the year the report was opened in: rows read after
// the working year changed would belong to another year.
ReadRows stagedRows(AppContext &context, const QString &year, const QString &table, const Filter &filter)
{
    // Called after stagedRows has returned, so year, table and filter are held as copies; the
    // context is held by reference and must outlive the reader. The year is compared again on
    // every run, not just the first.
    return [&context, year, table, filter](qint64 after, int count) {
        if (context.session().workingYear() != year)
            throw DatabaseError(DatabaseError::Reason::Failed, QStringLiteral("working year changed under a report"),
                                texts::kRowsChanged);
        return readRowsAfter(context.year().withCards(), table, filter, after, count);
    };
}

} // namespace

Built build(AppContext &context, const Registry &registry, const QString &name, const Filter &filter,
            const QList<QByteArray> &pictures)
{
    const Definition *definition = registry.find(name);
    if (!definition)
        return {std::nullopt, texts::kUnknownReport};
    if (!filter.isValid())
        return {std::nullopt, texts::kBadFilter};
    // A filter without a field passes for every report; one with a field must be in the
    // definition's list.
    if (const auto field = filter.field(); field && !definition->filters.contains(*field))
        return {std::nullopt, texts::kFilterNotTaken};

    const QString year = context.session().workingYear();
    ReportInput input;
    try {
        if (definition->reading == Reading::Whole) {
            input.rows = readRows(context.year().withCards(), definition->table, filter);
        } else {
            input.staged = stagedRows(context, year, definition->table, filter);
            // Key 0 starts at the first row, and one row is enough for the heading and for the
            // empty check below. It also brings an unreadable table to light here, where the error
            // becomes a message.
            input.rows = input.staged(0, 1).rows;
        }
    } catch (const DatabaseError &error) {
        qWarning("report %s: %s", qPrintable(name), error.what());
        return {std::nullopt, texts::cardsUnavailable(year)};
    }
    // With no refusal text set, an empty result goes on to the layout.
    if (input.rows.count() == 0 && !definition->refusedWhenEmpty.isEmpty())
        return {std::nullopt, definition->refusedWhenEmpty};
    input.pictures = pictures;
    input.heading = Heading{context.session().panel(Session::Institution), year, definition->title, context.today()};
    // The empty error string goes with a document; every refusal above has a message and no
    // document, which is how open tells them apart.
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
    // Without a registry no name can be found, so the message is the one for an unknown report.
    if (!context.reports()) {
        context.prompter().error(texts::kUnknownReport);
        return false;
    }
    return open(context, *context.reports(), name, filter, pictures);
}

} // namespace qalvor::reports
