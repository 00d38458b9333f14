#pragma once

#include <QStringList>

class QTableView;

// What a grid paints of its cells and headers, read from the glyph runs (see paintedruns.h) rather
// than from its model: an elided or shortened text shows here as the user sees it.
namespace qalvor::test {

// The headers and the cells whose painted text does not read as the model's text painted whole, each
// as "row,column: painted «…» for «…»" (row "header" for a header). Both are read as a reader sees
// them (see linesSeen), blanks aside. The grid is read page by page, down and across, as a user
// scrolls it, and left where it stood.
QStringList cutInPainting(const QTableView *grid);

} // namespace qalvor::test
