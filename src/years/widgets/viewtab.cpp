/*
 * Builds the tab that opens an archived year for viewing. A click in the list copies the year into
 * m_chosen, and view() passes that text to viewYear. The list itself is refilled from outside
 * through setYears().
 */
#include "years/widgets/viewtab.h"

#include "platform/widgets/controls.h"
#include "years/widgets/archivesparts.h"
#include "years/yearstexts.h"
#include "years/yearview.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor::years {

ViewTab::ViewTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_years(yearList(QStringLiteral("List1"), this))
    , m_chosen(chosenYearLabel(QStringLiteral("Label14"), this))
    , m_view(namedButton(texts::kConfirmView, QStringLiteral("Command5"), this))
{
    setObjectName(QStringLiteral("Picture1"));
    markAsPanel(this);


    auto *left = new QVBoxLayout;
    left->addWidget(caption(texts::kViewedYearTitle, this));
    left->addWidget(m_chosen);
    left->addWidget(m_view, 0, Qt::AlignHCenter);
    left->addSpacing(12);
    left->addWidget(caption(texts::kImportantNote, this));
    left->addWidget(note(texts::kViewNote, this));
    left->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(yearListColumn(m_years, this), 2);
    layout->addLayout(left, 3);

    chooseOnClick(m_years, m_chosen);
    connect(m_view, &QPushButton::clicked, this, &ViewTab::view);
}

void ViewTab::setYears(const QStringList &years)
{
    fillYearList(m_years, years);
}

void ViewTab::view()
{
    // Disabled for the length of the call, so a second click cannot start another viewing while
    // the first is still running.
    m_view->setEnabled(false);
    // The choice is cleared only on success; otherwise it stays on the label for another try.
    if (viewYear(m_context, m_chosen->text()))
        m_chosen->clear();
    m_view->setEnabled(true);
}

} // namespace qalvor::years
