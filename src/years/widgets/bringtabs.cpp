#include "years/widgets/bringtabs.h"

#include "platform/widgets/controls.h"
#include "years/widgets/archivesparts.h"
#include "years/yearstexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor::years {
namespace {

struct SubTab {
    const QString &caption;
    const char *panel;
    const char *source;
    const char *target;
};

} // namespace

BringTabs::BringTabs(QTabWidget *tabs)
{
    const SubTab subTabs[] = {
        {texts::kTabBringTeachers, "Picture7", "Combo3", "Label7"},
        {texts::kTabBringStudents, "Picture5", "Combo2", "Label2"},
        {texts::kTabBringClasses, "Picture4", "Combo1", "Label13"},
    };
    for (int i = 0; i < 3; ++i) {
        QWidget *page = panel(QString::fromLatin1(subTabs[i].panel), tabs);
        markAsPanel(page);
        m_sources[i] = new QComboBox(page);
        m_sources[i]->setObjectName(QString::fromLatin1(subTabs[i].source));
        m_sources[i]->setMinimumWidth(twips(2500));
        m_targets[i] = chosenYearLabel(QString::fromLatin1(subTabs[i].target), page);
        QFont font = m_targets[i]->font();
        font.setPointSize(18);
        m_targets[i]->setFont(font);
        m_targets[i]->setMinimumHeight(QFontMetrics(font).height());

        auto *head = new QGridLayout;
        head->addWidget(caption(texts::kSourceYear, page), 0, 0);
        head->addWidget(m_sources[i], 0, 1, Qt::AlignLeading);
        head->addWidget(caption(texts::kTargetYear, page), 1, 0);
        head->addWidget(m_targets[i], 1, 1, Qt::AlignLeading);
        head->setColumnStretch(2, 1);
        auto *layout = new QVBoxLayout(page);
        layout->addLayout(head);
        layout->addStretch(1);
        tabs->addTab(page, subTabs[i].caption);
    }
}

void BringTabs::setYears(const QStringList &archived, const QString &yearInUse)
{
    for (QComboBox *source : m_sources) {
        source->clear();
        source->addItems(archived);
        source->setCurrentIndex(-1);
    }
    // A year list with no year in use leaves the receiving year as it was.
    if (yearInUse.isEmpty())
        return;
    for (QLabel *target : m_targets)
        target->setText(yearInUse);
}

} // namespace qalvor::years
