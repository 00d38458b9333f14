/*
 * Supplies the small building blocks that the archives tabs share: year lists, the large label for
 * the chosen year, captions, notes, text with filled gaps and the page's style rules. The widget
 * helpers set looks and object names and leave placing to the caller. The looks rest on two marks
 * that must agree with the rules at the end: the page's object name and the "panel" property.
 */
#include "years/widgets/archivesparts.h"

#include "platform/widgets/controls.h"
#include "years/yearstexts.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>

namespace qalvor::years {

void markAsPanel(QWidget *panel)
{
    // The style rules select on this property, so only marked widgets get the black panel
    // background.
    panel->setProperty("panel", true);
    panel->setAttribute(Qt::WA_StyledBackground);
}

QVBoxLayout *yearListColumn(QListWidget *list, QWidget *parent)
{
    auto *column = new QVBoxLayout;
    column->addWidget(caption(texts::kArchiveYears, parent));
    // The stretch of 1 gives the list all the spare height; the caption keeps its own.
    column->addWidget(list, 1);
    return column;
}

void chooseOnClick(QListWidget *list, QLabel *chosen)
{
    // The label shows the year and also holds the choice as its text; nothing else is stored here.
    const auto choose = [chosen](const QListWidgetItem *item) { chosen->setText(item->text()); };
    // The label is the connection's context object, so the connection ends when it is destroyed
    // and the captured pointer is not used afterwards.
    QObject::connect(list, &QListWidget::itemClicked, chosen, choose);
    // Activation covers the keyboard, such as Enter on an item. When one action sends both
    // signals, the same text is simply set twice.
    QObject::connect(list, &QListWidget::itemActivated, chosen, choose);
}

QListWidget *yearList(const QString &objectName, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(objectName);
    QFont font = list->font();
    font.setPointSize(36);
    font.setBold(true);
    list->setFont(font);
    return list;
}

void fillYearList(QListWidget *list, const QStringList &years)
{
    // Replaces the old entries, and with them any selection; a label filled through chooseOnClick
    // keeps its text.
    list->clear();
    list->addItems(years);
}

QLabel *chosenYearLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), parent, objectName);
    QFont font = label->font();
    font.setPointSize(72);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // Reserves one line of the large font, so the layout does not jump when the empty label
    // receives its first year.
    label->setMinimumHeight(QFontMetrics(font).height());
    return label;
}

QLabel *caption(const QString &text, QWidget *parent, const QString &objectName)
{
    QLabel *label = plainLabel(text, parent, objectName);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QLabel *note(const QString &text, QWidget *parent, const QString &objectName)
{
    QLabel *label = plainLabel(text, parent, objectName);
    label->setWordWrap(true);
    // AlignLeading follows the layout direction: the right edge in a right-to-left layout.
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return label;
}

QString withGapsFilled(const QString &text, const QStringList &words)
{
    // Three or more blanks in a row make a gap; one or two are ordinary spacing. Being static, the
    // pattern is built once.
    static const QRegularExpression gap(QStringLiteral(" {3,}"));
    QString shown;
    qsizetype from = 0;
    int n = 0;
    // Each gap, whatever its length, becomes one word with a blank on either side: "from     to
    // end" with A and B gives "from A to B end". The loop stops at the shorter of gaps and words:
    // surplus gaps stay as they are and surplus words are dropped.
    for (auto it = gap.globalMatch(text); it.hasNext() && n < words.size(); ++n) {
        const auto match = it.next();
        shown += text.mid(from, match.capturedStart() - from) + u' ' + words.at(n) + u' ';
        from = match.capturedEnd();
    }
    // Adds what follows the last filled gap, or the whole text when no gap was filled.
    return shown + text.mid(from);
}

QString archivesStyleRules()
{
    // Each selector starts with #archives, so the rules stay within that page. Labels and group
    // boxes are transparent and white to be readable on the black behind them.
    return QStringLiteral(
        "\n#archives, #archives QTabWidget::pane, #archives QWidget[panel=\"true\"] { background-color: #000000; }"
        "\n#archives QLabel { color: #ffffff; background: transparent; }"
        // A light chip, so that the box shows its frame and tick on the black panel.
        "\n#archives QCheckBox { color: #1b3a24; background-color: #eef6ef; border-radius: 4px; padding: 3px 8px; }"
        "\n#archives QGroupBox { color: #ffffff; background: transparent; border: 1px solid #8fb89a;"
        " border-radius: 6px; margin-top: 14px; padding: 10px 8px 8px 8px; font-weight: bold; }"
        "\n#archives QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top right; padding: 0 6px; }"
        "\n#archives QTabBar::tab { font-weight: bold; }\n");
}

} // namespace qalvor::years
