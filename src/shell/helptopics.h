#pragma once

#include <QStringList>

namespace qalvor {

class AppContext;

// The help page's 30 topics, in list order.
const QStringList &helpTopics();

// The video of topic n (counted from 1): "<n>.AVI" in the data folder.
QString helpVideoPath(const AppContext &context, int topic);

// Tells which video file the data folder lacks; the videos are not shipped with the program.
QString missingVideoMessage(const AppContext &context, int topic);

} // namespace qalvor
