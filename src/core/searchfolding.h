#pragma once

#include <QString>
#include <QStringView>

// Texts as the search compares them: the letters the office treats as one are written alike, so that
// "احمد" finds "أحمد" and "فاطمه" finds "فاطمة".
namespace qalvor {

// أ إ آ ٱ become ا, ة becomes ه, ى becomes ي, and Arabic-Indic digits become Latin ones; every other
// character stays. The same text the SQL function search_fold gives on every connection.
QString foldForSearch(QStringView text);

} // namespace qalvor
