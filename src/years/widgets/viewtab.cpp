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
    setProperty("panel", true);
    setAttribute(Qt::WA_StyledBackground);

    auto *right = new QVBoxLayout;
    right->addWidget(caption(texts::kArchiveYears, this));
    right->addWidget(m_years, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(caption(texts::kViewedYearTitle, this));
    left->addWidget(m_chosen);
    left->addWidget(m_view, 0, Qt::AlignHCenter);
    left->addSpacing(12);
    left->addWidget(caption(texts::kImportantNote, this));
    left->addWidget(note(texts::kViewNote, this));
    left->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(right, 2);
    layout->addLayout(left, 3);

    const auto choose = [this](const QListWidgetItem *item) { m_chosen->setText(item->text()); };
    connect(m_years, &QListWidget::itemClicked, this, choose);
    connect(m_years, &QListWidget::itemActivated, this, choose);
    connect(m_view, &QPushButton::clicked, this, &ViewTab::view);
}

void ViewTab::setYears(const QStringList &years)
{
    fillYearList(m_years, years);
}

void ViewTab::view()
{
    m_view->setEnabled(false);
    if (viewYear(m_context, m_chosen->text()))
        m_chosen->clear();
    m_view->setEnabled(true);
}

} // namespace qalvor::years
