#pragma once

#include <QStringList>

class QLabel;
class QListWidget;
class QVBoxLayout;
class QWidget;

// The pieces the archives page's tabs are drawn with.
namespace qalvor::years {

// A panel of the page: black under the page's rules.
void markAsPanel(QWidget *panel);
// A year list of the page: large bold type, one year a line.
QListWidget *yearList(const QString &objectName, QWidget *parent);
void fillYearList(QListWidget *list, const QStringList &years);
// The list under its title "سنوات الارشيف".
QVBoxLayout *yearListColumn(QListWidget *list, QWidget *parent);
// A click on a year (or Enter on it) puts it in the label of the chosen year.
void chooseOnClick(QListWidget *list, QLabel *chosen);
// The label that holds the chosen year: large type, centred.
QLabel *chosenYearLabel(const QString &objectName, QWidget *parent);
// A caption in bold over what it names.
QLabel *caption(const QString &text, QWidget *parent, const QString &objectName = QString());
// A note of several lines that wraps within its width.
QLabel *note(const QString &text, QWidget *parent, const QString &objectName = QString());
// A text whose blank gaps hold small words ("mdb", "txt"): shown with the words in the gaps.
QString withGapsFilled(const QString &text, const QStringList &words);
// The page's own look over the skin: black panels, white labels.
QString archivesStyleRules();

} // namespace qalvor::years
