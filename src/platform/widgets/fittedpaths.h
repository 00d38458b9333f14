#pragma once

#include <QString>

#include <functional>

class QLabel;

namespace qalvor {

// Shows `text` on the word-wrapped `label` with its paths laid out for the label's width
// (pathsFittedTo), and lays them out again whenever that width changes, until another text is put on
// the label. `show` puts a text on the label: by default its own setText; a message box passes its
// own, which sizes the box to the text.
void showFittingPaths(QLabel *label, const QString &text, std::function<void(const QString &)> show = {});

} // namespace qalvor
