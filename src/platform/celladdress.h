#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Cell positions as the spreadsheet program numbers them: row 1 is the first row, column 1 is column
// "A". Every spreadsheet function of this program takes positions in this numbering.
namespace qalvor::xlsx {

inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384; // column "XFD"

struct CellPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPosition &, const CellPosition &) = default;
};

// "L3" gives row 3, column 12; letters in either case; std::nullopt for anything else, including
// positions beyond the spreadsheet's last row or column.
std::optional<CellPosition> parseCellName(QStringView name);
// Row 3, column 12 gives "L3".
QString cellName(int row, int column);
bool isValidPosition(int row, int column);

} // namespace qalvor::xlsx
