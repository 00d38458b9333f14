/*
 * Lays out a page of two equal halves, backup and restore, and turns their buttons into calls of
 * the backup functions. Both halves number their instructions through addStep, and only the
 * widgets read at a later click are kept as members. The restore takes two moves: browsing puts
 * the folder in a read-only box, and the finish button reads it from there. Each copy gets its own
 * CopyProgress, which must live until the copy call returns.
 */
#include "years/widgets/backuptab.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/waitcursor.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/widgets/archivesparts.h"
#include "years/widgets/copyprogress.h"
#include "years/yearstexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor::years {
namespace {

// One numbered instruction: its number, then its text and controls.
void addStep(QGridLayout *steps, const QString &number, QWidget *half, QLayout *content)
{
    // An empty QGridLayout already counts one row, so the first step lands in row 1 and each later
    // one right below what was added before it.
    const int row = steps->rowCount();
    steps->addWidget(caption(number, half), row, 0, Qt::AlignTop);
    steps->addLayout(content, row, 1);
}

// The label must already have its parent, because the caption with the number is created in that
// same parent.
void addStep(QGridLayout *steps, const QString &number, QLabel *text)
{
    auto *content = new QVBoxLayout;
    content->addWidget(text);
    addStep(steps, number, text->parentWidget(), content);
}

QCheckBox *erasedBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QCheckBox(texts::kErasedDatabases, parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace

BackupTab::BackupTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("Picture8"));
    markAsPanel(this);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(makeBackupHalf(), 1);
    layout->addWidget(makeRestoreHalf(), 1);
}

QWidget *BackupTab::makeBackupHalf()
{
    auto *half = new QGroupBox(texts::kBackupTitle, this);
    half->setObjectName(QStringLiteral("Label31(18)"));
    m_backupErased = erasedBox(QStringLiteral("Check2"), half);
    QPushButton *finish = namedButton(texts::kFinish, QStringLiteral("Command9"), half);

    auto *steps = new QGridLayout;
    steps->setColumnStretch(1, 1);
    addStep(steps, QStringLiteral("-1"), note(texts::kBackupStep1, half, QStringLiteral("Label31(26)")));
    addStep(steps, QStringLiteral("-2"), note(texts::kBackupStep2, half, QStringLiteral("Label31(20)")));
    // The box belongs to step 2 and has no number, so it goes straight into the text column: steps
    // 1 and 2 hold rows 1 and 2, the box takes row 3 and step 3 row 4.
    steps->addWidget(m_backupErased, steps->rowCount(), 1, Qt::AlignLeading);
    addStep(steps, QStringLiteral("-3"),
            note(withGapsFilled(texts::kBackupStep3, {QStringLiteral("mdb"), QStringLiteral("txt")}), half,
                 QStringLiteral("Label68(1)")));

    auto *column = new QVBoxLayout(half);
    column->addLayout(steps);
    column->addStretch(1);
    column->addWidget(finish, 0, Qt::AlignHCenter);
    connect(finish, &QPushButton::clicked, this, &BackupTab::backUp);
    return half;
}

QWidget *BackupTab::makeRestoreHalf()
{
    auto *half = new QGroupBox(texts::kRestoreTitle, this);
    half->setObjectName(QStringLiteral("Label31(19)"));
    m_restoreErased = erasedBox(QStringLiteral("Check1"), half);
    m_source = textBox(QStringLiteral("Drive1"), half);
    // The path can't be typed; it comes from chooseSource.
    m_source->setReadOnly(true);
    // A path reads left to right even when the page around it runs right to left.
    m_source->setLayoutDirection(Qt::LeftToRight);
    QPushButton *browse = namedButton(texts::kBrowse, QStringLiteral("browse"), half);
    QPushButton *finish = namedButton(texts::kFinish, QStringLiteral("Command10"), half);

    // No drive letters on this system: the restore takes the folder chosen here.
    auto *name = new QHBoxLayout;
    name->addWidget(note(texts::kRestoreStep1, half, QStringLiteral("Label27")), 1);
    name->addWidget(caption(Prompter::kMainCaption, half, QStringLiteral("Label26")));
    auto *place = new QGridLayout;
    place->addWidget(note(texts::kRestoreStep3, half, QStringLiteral("Label35")), 0, 0, 1, 2);
    place->addWidget(m_source, 1, 0);
    place->addWidget(browse, 1, 1);
    place->setColumnStretch(0, 1);

    auto *steps = new QGridLayout;
    steps->setColumnStretch(1, 1);
    // These two steps hold layouts, which have no parent widget yet, so the half is passed for the
    // caption with the number.
    addStep(steps, QStringLiteral("-1"), half, name);
    addStep(steps, QStringLiteral("-2"), half, place);
    addStep(steps, QStringLiteral("-3"), note(texts::kRestoreStep4, half, QStringLiteral("Label10")));
    steps->addWidget(m_restoreErased, steps->rowCount(), 1, Qt::AlignLeading);

    // Tab follows the drawing: the place, its chooser, the box, then the button.
    setTabOrder(m_source, browse);
    // Each pair starts with the widget that ended the pair before. Qt moves the second widget
    // right behind the first, so calling these in another order would break the chain.
    setTabOrder(browse, m_restoreErased);
    setTabOrder(m_restoreErased, finish);

    auto *column = new QVBoxLayout(half);
    column->addWidget(note(texts::kRestoreHeading, half, QStringLiteral("Label28")));
    column->addLayout(steps);
    column->addStretch(1);
    column->addWidget(finish, 0, Qt::AlignHCenter);
    connect(browse, &QPushButton::clicked, this, &BackupTab::chooseSource);
    connect(finish, &QPushButton::clicked, this, &BackupTab::restore);
    return half;
}

void BackupTab::backUp()
{
    // The callback points back at this object, so it has to be a local that outlasts the call
    // below. Its destructor also removes a window still open when the copy stops early.
    CopyProgress progress(this);
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    years::backUp(m_context, m_backupErased->isChecked(), progress.callback());
}

void BackupTab::chooseSource()
{
    // An empty result keeps the folder chosen earlier.
    const QString folder = m_context.prompter().chooseFolder(texts::kChooseRestoreFolder);
    if (!folder.isEmpty())
        m_source->setText(folder);
}

// Nothing may touch the page's members once restoreBackup has returned, so the folder and the box
// are read as its arguments.
void BackupTab::restore()
{
    // Every file of the backup is read whole before the question: seconds on a large school.
    const WaitCursor wait;
    // Declared after the wait cursor, so a window still open goes before the cursor is given back.
    CopyProgress progress(this);
    // On success the program starts again from its start panel: this page is gone then.
    restoreBackup(m_context, m_source->text(), m_restoreErased->isChecked(), progress.callback());
}

} // namespace qalvor::years
