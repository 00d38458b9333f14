#pragma once

#include <QByteArray>

// The map from drawn glyphs back to text that a PDF carries for copying and searching.
namespace qalvor::reports {

// The PDF as written by the PDF writer, with the text of its fonts read back as the letters typed:
// the writer maps each Arabic glyph to the presentation form it stands for (initial, medial, final
// shapes and ligatures), which search and copy do not match with ordinary letters. A PDF whose
// structure is not the one expected is given back as it is.
QByteArray withPlainLetters(const QByteArray &pdf);

} // namespace qalvor::reports
