/*
 * Builds the tab that erases an archived year and clears the working one, and passes both jobs to
 * eraseYear and clearWorkingYear. A click in the year list puts the year into m_chosen, and
 * erase() takes its year from that label, not from the list's selection. After an erasure the
 * callback given to the constructor is run. Clearing takes no year from this tab.
 */
#include "years/widgets/erasetab.h"

#include "platform/widgets/controls.h"
#include "years/widgets/archivesparts.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearstexts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor::years {

EraseTab::EraseTab(AppContext &context, std::function<void()> yearsChanged, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_yearsChanged(std::move(yearsChanged))
    , m_years(yearList(QStringLiteral("List2"), this))
    , m_chosen(chosenYearLabel(QStringLiteral("Label1"), this))
{
    setObjectName(QStringLiteral("Picture2"));
    markAsPanel(this);
    QPushButton *eraseButton = namedButton(texts::kConfirmErase, QStringLiteral("Command1"), this);
    QPushButton *clearButton = namedButton(texts::kClearButton, QStringLiteral("Command17"), this);


    auto *left = new QVBoxLayout;
    left->addWidget(caption(texts::kErasedYearTitle, this));
    left->addWidget(m_chosen);
    left->addWidget(eraseButton, 0, Qt::AlignHCenter);
    left->addWidget(caption(texts::kImportantNote, this));
    left->addWidget(note(texts::kEraseNote, this));
    left->addStretch(1);
    left->addWidget(caption(texts::kImportantNote, this, QStringLiteral("Label331(1)")));
    left->addWidget(note(texts::kClearNote, this, QStringLiteral("Label331(0)")));
    left->addWidget(clearButton, 0, Qt::AlignHCenter);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(yearListColumn(m_years, this), 2);
    layout->addLayout(left, 3);

    chooseOnClick(m_years, m_chosen);
    connect(eraseButton, &QPushButton::clicked, this, &EraseTab::erase);
    connect(clearButton, &QPushButton::clicked, this, &EraseTab::clear);
}

void EraseTab::setYears(const QStringList &years)
{
    fillYearList(m_years, years);
}

void EraseTab::erase()
{
    // The outcome decides what happens to the choice. An erased year leaves the lists and the
    // label, a year in use leaves only the label, and a refused or failed erasure keeps the label
    // so that the button can be pressed again.
    switch (eraseYear(m_context, m_chosen->text())) {
    case Erasure::Erased:
        // Called without a test for an empty function, so the constructor must be given a real
        // one.
        m_yearsChanged();
        m_chosen->clear();
        break;
    case Erasure::YearInUse:
        m_chosen->clear();
        break;
    case Erasure::Refused:
    case Erasure::Failed:
        break;
    }
}

void EraseTab::clear()
{
    clearWorkingYear(m_context);
}

} // namespace qalvor::years
