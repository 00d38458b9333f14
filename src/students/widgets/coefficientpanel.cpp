/*
 * Edits the coefficient table: four weights, the bounds of six mark ranges, and each range's
 * appreciation in two languages. boxes() and showTable() carry the values between the line edits
 * and a CoefficientTable, always by index. save hands the table to saveCoefficientTable, which
 * reports its progress through showProgress, and then shows the table as the checks left it.
 * Loading the defaults ends in a save, loading the stored table does not.
 */
#include "students/widgets/coefficientpanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "students/coefficienttablesave.h"
#include "students/markstexts.h"
#include "students/studentstexts.h"
#include "students/widgets/markstabtexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor {

using namespace students;
namespace captions = students::markstabtexts;

namespace {

// The captions "من" and "إلى" of ranges 1 to 6.
const QStringList kFromLabels{"Label60", "Label57", "Label51", "Label54", "Label43", "Label48"};
const QStringList kToLabels{"Label59", "Label56", "Label53", "Label50", "Label47", "Label44"};

QLineEdit *tableBox(const QString &objectName, int widthTwips, QWidget *parent)
{
    QLineEdit *box = textBox(objectName, parent);
    box->setFixedWidth(twips(widthTwips));
    return box;
}

} // namespace

CoefficientPanel::CoefficientPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_save(namedButton(captions::kSaveTable, QStringLiteral("Command20"), this))
    , m_defaults(namedButton(captions::kDefaultTable, QStringLiteral("Command19"), this))
    , m_hide(namedButton(captions::kHideTable, QStringLiteral("Command18"), this))
    , m_strip(plainLabel(QString(), this, QStringLiteral("grd23")))
{
    setObjectName(QStringLiteral("Picture11"));
    // It covers the marks while shown.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#Picture11 { background-color: palette(window); border: 1px solid palette(mid); }"));
    // The first four boxes hold the weights and are narrow; the other twelve hold bounds.
    for (int i = 0; i < 16; ++i)
        m_coff[i] = tableBox(QStringLiteral("coff(%1)").arg(i), i < 4 ? 495 : 1815, this);
    for (int i = 0; i < 12; ++i)
        m_mens[i] = tableBox(QStringLiteral("mens(%1)").arg(i), 1815, this);
    // The upper bounds follow the lower bound of the range above; the top and bottom bounds only
    // change with the defaults.
    for (int i : {4, 6, 8, 10, 12, 14, 15})
        m_coff[i]->setEnabled(false);

    auto *grid = new QGridLayout;
    QLabel *title = plainLabel(captions::kTableTitle, this, QStringLiteral("Label64"));
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    grid->addWidget(title, 0, 0, 1, 4);
    const QStringList weightCaptions{captions::kTestsWeight, captions::kExam1Weight, captions::kExam2Weight,
                                     captions::kExam3Weight};
    const QStringList weightLabels{"Label66", "Label65", "Label62", "Label61"};
    // Two weights a line, each caption followed by its box: weight 3 gets row 1 + 3 / 2 = 2 and
    // caption column 2, with its box in column 3.
    for (int i = 0; i < 4; ++i) {
        const int row = 1 + i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(plainLabel(weightCaptions[i], this, weightLabels[i]), row, column);
        grid->addWidget(m_coff[i], row, column + 1, Qt::AlignLeading);
    }
    // One line a range: its bounds, then its Arabic and French appreciations.
    for (int k = 1; k <= kRangeCount; ++k) {
        // Range k uses coff 2k + 2 and 2k + 3, and mens k - 1 and k + 5. Range 1 so has bounds 4
        // and 5 with texts 0 and 6, and range 6 has bounds 14 and 15 with texts 5 and 11, the last
        // of both arrays. The first range stands on row 3, under the title and the two lines of
        // weights.
        const int row = 2 + k;
        grid->addWidget(plainLabel(captions::kFrom, this, kFromLabels[k - 1]), row, 0);
        grid->addWidget(m_coff[2 * k + 2], row, 1);
        grid->addWidget(plainLabel(captions::kTo, this, kToLabels[k - 1]), row, 2);
        grid->addWidget(m_coff[2 * k + 3], row, 3);
        grid->addWidget(plainLabel(captions::kAppreciationCaption, this, QStringLiteral("Label55(%1)").arg(k - 1)),
                        row, 4);
        grid->addWidget(m_mens[k - 1], row, 5);
        grid->addWidget(m_mens[k + 5], row, 6);
    }
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(7, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_defaults);
    buttons->addWidget(m_hide);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(m_strip);
    layout->addStretch(1);

    connect(m_hide, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_save, &QPushButton::clicked, this, &CoefficientPanel::save);
    connect(m_defaults, &QPushButton::clicked, this, &CoefficientPanel::loadDefaults);
}

// showTable writes the weights into these labels and skips null entries.
void CoefficientPanel::setWeightLabels(const std::array<QLabel *, 4> &labels)
{
    m_weights = labels;
}

// Takes the texts as typed; they are checked in saveCoefficientTable.
CoefficientTable CoefficientPanel::boxes() const
{
    CoefficientTable table;
    for (int i = 0; i < 16; ++i)
        table.coff[i] = m_coff[i]->text();
    for (int i = 0; i < 12; ++i)
        table.mens[i] = m_mens[i]->text();
    return table;
}

void CoefficientPanel::showTable(const CoefficientTable &table, bool weightLabels)
{
    for (int i = 0; i < 16; ++i)
        m_coff[i]->setText(table.coff[i]);
    for (int i = 0; i < 12; ++i)
        m_mens[i]->setText(table.mens[i]);
    // The labels follow only a table that is stored. Defaults not yet saved and refused entries
    // change the boxes alone.
    if (!weightLabels)
        return;
    for (int i = 0; i < 4; ++i) {
        if (m_weights[i])
            m_weights[i]->setText(table.coff[i]);
    }
}

// When there is no stored table the boxes keep what they hold.
void CoefficientPanel::loadStored()
{
    try {
        if (const auto table = loadCoefficientTable(m_context.year()))
            showTable(*table, true);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
    }
}

void CoefficientPanel::loadDefaults()
{
    try {
        // The weight labels are left alone here; the save that follows updates them if it
        // succeeds.
        if (const auto table = loadDefaultCoefficientTable(m_context.year()))
            showTable(*table, false);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        // Leaves before the save, so a failed read does not write the boxes' present content.
        return;
    }
    save();
}

void CoefficientPanel::setButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {m_save, m_defaults, m_hide})
        button->setEnabled(enabled);
}

void CoefficientPanel::showProgress(int done, int total)
{
    // A few repaints a second: one for each of thousands of report cards would cost more than the work.
    constexpr qint64 kRepaintMs = 100;
    // The first and the last step are always painted, the others only when 100 ms have passed
    // since the last painting. With a step every 10 ms, about one in ten is painted.
    if (done == 0 || done == total || m_sinceRepaint.elapsed() >= kRepaintMs) {
        m_strip->setText(markstexts::kRecomputeDone + QString::number(done) + markstexts::kRecomputeOutOf +
                         recomputationCountText(total));
        // Paints at once, without waiting for control to return to the event loop.
        m_strip->repaint();
        m_sinceRepaint.start();
    }
    // Sent for every step, so a receiver that draws must limit its own repaints.
    emit progressed(done, total);
}

// Ends in one of three ways: a database error leaves the boxes as typed, a refusal shows the
// checked table and a message, and success shows the table, the new weight labels and the closing
// count. In each case the buttons are enabled again before any message appears.
void CoefficientPanel::save()
{
    CoefficientTable table = boxes();
    m_strip->setText(markstexts::kRecomputeWait);
    m_strip->repaint();
    // Saving, loading defaults and hiding are all blocked while the recomputation runs.
    setButtonsEnabled(false);
    CoefficientSave outcome;
    try {
        outcome = saveCoefficientTable(m_context.year(), table,
                                       [this](int done, int total) { showProgress(done, total); });
    } catch (const DatabaseError &error) {
        setButtonsEnabled(true);
        m_strip->clear();
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    setButtonsEnabled(true);
    // The checks chain the bounds and empty a refused lower bound: the boxes show what they left.
    showTable(table, outcome.saved);
    // The boxes are already up to date here, so the user sees the emptied bound behind the
    // message.
    if (!outcome.saved) {
        m_strip->clear();
        m_context.prompter().error(outcome.message);
        return;
    }
    m_strip->setText(recomputationEndText(outcome.count.reportCards));
}

} // namespace qalvor
