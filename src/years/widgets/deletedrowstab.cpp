/*
 * Shows deleted rows in a grid, copies the clicked one into labels with its picture, and restores
 * it by its key. What differs between kinds of rows comes from DeletedTabKind, whose functions do
 * the reading and writing. showList fills m_rows and the grid alike, choose sets m_key from them,
 * restore passes that key on, and the ramp's callback ends with a fresh list.
 */
#include "years/widgets/deletedrowstab.h"

#include "core/appcontext.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"
#include "years/widgets/archivesparts.h"
#include "years/widgets/bringparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::years {
namespace {

const QSize kPictureSize(150, 180);

} // namespace

// The initialisers read m_kind, not the moved-from parameter, so m_kind must stay declared before
// the widgets in the class.
DeletedRowsTab::DeletedRowsTab(AppContext &context, DeletedTabKind kind, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_kind(std::move(kind))
    , m_grid(listGrid(QString::fromLatin1(m_kind.grid), this))
    , m_image(plainLabel(QString(), this, QString::fromLatin1(m_kind.image)))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
{
    setObjectName(QString::fromLatin1(m_kind.panel));
    markAsPanel(this);
    m_ramp->setParent(this);
    // The key gets column 0 with no heading and no width; the kind describes only the three
    // columns after it.
    grid::prepare(m_grid, QStringList{QString()} + m_kind.headers, QList<int>{0} + m_kind.widths);
    QPushButton *show = namedButton(m_kind.showText, QString::fromLatin1(m_kind.show), this);
    QPushButton *restoreButton = namedButton(m_kind.restoreText, QString::fromLatin1(m_kind.restore), this);
    m_bar->setObjectName(QString::fromLatin1(m_kind.bar));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->hide();
    m_image->setFixedSize(kPictureSize);
    m_image->setAlignment(Qt::AlignCenter);

    auto *form = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_chosen[i] = plainLabel(QString(), this, QString::fromLatin1(m_kind.labels[i]));
        // Beside its caption, whichever way its text runs (a serial runs left to right).
        m_chosen[i]->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        form->addWidget(caption(m_kind.captions[i], this), i, 0);
        form->addWidget(m_chosen[i], i, 1);
    }
    form->setColumnStretch(1, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_image, 0, Qt::AlignHCenter);
    side->addLayout(form);
    side->addWidget(restoreButton, 0, Qt::AlignHCenter);
    side->addWidget(m_bar);
    side->addStretch(1);
    auto *list = new QVBoxLayout;
    list->addWidget(show, 0, Qt::AlignLeading);
    list->addWidget(m_grid, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list, 3);
    layout->addLayout(side, 2);
    setTabOrderChain({show, m_grid, restoreButton});

    connect(show, &QPushButton::clicked, this, &DeletedRowsTab::showList);
    grid::onCellClick(m_grid, [this](int row, int) { choose(row); });
    // Enter on a cell must choose the row just as a click does.
    connect(m_grid, &QTableWidget::cellActivated, this, [this](int row) { choose(row); });
    connect(restoreButton, &QPushButton::clicked, this, &DeletedRowsTab::restore);
}

void DeletedRowsTab::showList()
{
    // A refused list leaves the grid and the chosen row as they were.
    const auto rows = m_kind.list(m_context);
    if (!rows)
        return;
    m_grid->hide();
    for (QLabel *label : m_chosen)
        label->clear();
    m_image->clear();
    // Without a key, a restore before the next choice is handed an empty optional.
    m_key.reset();
    m_rows = *rows;
    // Old cells are dropped first, because showRows overwrites only the cells it is given.
    m_grid->setRowCount(0);
    showRows(m_grid, m_rows);
    m_grid->show();
}

void DeletedRowsTab::choose(int row)
{
    // Grid rows index m_rows directly, so the grid must keep the order it was filled in.
    if (row < 0 || row >= m_rows.size())
        return;
    const QStringList &cells = m_rows.at(row);
    // For cells "12", "1-3", a name and "45", the key is 12 and the three labels take the other
    // cells in order.
    m_key = cells.value(0).toLongLong();
    // A name or a class with a number of several parts ("1-3") keeps it left to right.
    for (int i = 0; i < 3; ++i)
        m_chosen[i]->setText(isolateNumbers(cells.value(i + 1)));
    m_image->clear();
    QPixmap picture;
    // The picture function may be empty, and calling an empty one would throw, so it is tested
    // first. A picture of 300 by 400 is scaled to 135 by 180, the largest that fits.
    if (m_kind.picture && picture.loadFromData(m_kind.picture(m_context, *m_key)))
        m_image->setPixmap(picture.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DeletedRowsTab::restore()
{
    // A second click while the popup runs finds the row restored already and writes nothing.
    if (!m_kind.restoreRow(m_context, m_key))
        return;
    m_bar->setValue(0);
    m_bar->show();
    m_ramp->start([this] { finishRestore(); });
}

// Reading the list again also clears the labels, the picture and the key, so the same row isn't
// left chosen.
void DeletedRowsTab::finishRestore()
{
    m_context.prompter().information(sharedtexts::kDone);
    showList();
    m_bar->setValue(0);
    m_bar->hide();
}

} // namespace qalvor::years
