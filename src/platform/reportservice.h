#pragma once

#include "platform/reportregistry.h"

#include <optional>

namespace qalvor {
class AppContext;
}

// How a page gets a report on screen: by name, with an optional filter.
namespace qalvor::reports {

struct Built {
    std::optional<Document> document;
    QString error; // what the office is told when there is no document
};

// Reads the report's rows from the working year's cards database and lays them out under the
// heading of the institution, the year and today's date. A report read by page goes on reading them
// through the context as its pages are laid out: the document must not outlive the context.
Built build(AppContext &context, const Registry &registry, const QString &name, const Filter &filter = {},
            const QList<QByteArray> &pictures = {});

// Builds the report, found in the context's reports, and hands it to the context's report viewer. A report that cannot be built is
// refused with a message; false then, and the page goes on as before.
// `pictures` go to the layout with the rows.
bool open(AppContext &context, const QString &name, const Filter &filter = {}, const QList<QByteArray> &pictures = {});
bool open(AppContext &context, const Registry &registry, const QString &name, const Filter &filter = {},
          const QList<QByteArray> &pictures = {});

} // namespace qalvor::reports
