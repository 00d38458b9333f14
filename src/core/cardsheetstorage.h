#pragma once

namespace qalvor {

class Database;

// The card sheet Tcartes of a cards database: a single row, every place empty, that printing updates.
void addEmptyCardSheet(const Database &db);

} // namespace qalvor
