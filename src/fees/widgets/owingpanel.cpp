/*
 * Lists a class beside its students without a line for a month, and prints the second list. load
 * fills the two choices, show reads both lists into m_lists and draws them, and print stages
 * m_lists.owing before the report is opened. m_lists and the two grids change together, since
 * print works from the list and not from the cells.
 */
#include "fees/widgets/owingpanel.h"

#include "classes/classlists.h"
#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/schoolmonths.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "fees/feesreports.h"
#include "fees/feestexts.h"
#include "fees/widgets/feesparts.h"
#include "platform/reportservice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace qalvor::fees {
namespace {

void fill(QTableWidget *grid, const QList<ClassStudent> &students)
{
    // The cells below follow this column order. aut, tel and adr go in with width 0 and no header.
    grid::prepare(grid, {QString(), texts::kNumberHeader, texts::kNameHeader, texts::kSerialHeader, QString(), QString()},
                  {0, twips(1100), twips(3400), twips(1500), 0, 0});
    QList<QStringList> rows;
    for (const ClassStudent &s : students)
        rows << QStringList{QString::number(s.aut), s.num, s.nom, s.ser, s.tel, s.adr};
    setRows(grid, rows);
}

} // namespace

OwingPanel::OwingPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_class(listBox(QStringLiteral("Combo4"), this))
    , m_month(listBox(QStringLiteral("Combo5"), this))
    , m_students(namedGrid(QStringLiteral("grd10"), this))
    , m_owing(namedGrid(QStringLiteral("grd12"), this))
    , m_print(namedButton(texts::kPrintList, QStringLiteral("Command13"), this))
{
    setObjectName(QStringLiteral("Picture9"));
    auto *show = namedButton(texts::kShow, QStringLiteral("Command12"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(plainLabel(texts::kClassStudents, this, QStringLiteral("Label31(19)")));
    top->addWidget(m_class, 1);
    top->addWidget(plainLabel(texts::kOwingMonth, this, QStringLiteral("Label31(20)")));
    top->addWidget(m_month, 1);
    top->addWidget(show);
    top->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addLayout(top, 0, 0, 1, 2);
    layout->addWidget(m_students, 1, 0);
    layout->addWidget(m_owing, 1, 1);
    layout->addWidget(m_print, 2, 1, Qt::AlignLeading);
    // Also gives both grids their columns before anything is shown.
    clearLists();
    setTabOrderChain({m_class, m_month, show, m_students, m_owing, m_print});

    for (QComboBox *list : {m_class, m_month})
        connect(list, &QComboBox::currentIndexChanged, this, &OwingPanel::clearLists);
    connect(show, &QPushButton::clicked, this, &OwingPanel::show);
    connect(m_print, &QPushButton::clicked, this, &OwingPanel::print);
}

void OwingPanel::load()
{
    // Adding to an empty combo box selects its first item and the reset to -1 changes it again;
    // blocked, neither runs clearLists.
    const QSignalBlocker classes(m_class);
    const QSignalBlocker months(m_month);
    m_class->clear();
    m_month->clear();
    try {
        m_class->addItems(classes::classChoices(m_context.year()));
    } catch (const DatabaseError &error) {
        // A failed read is only logged: the months are still filled, and show refuses for want of
        // a class.
        qWarning("fees: %s", error.what());
    }
    for (const schoolmonths::Month &month : schoolmonths::months())
        m_month->addItem(month.name);
    // No choice gives an empty currentText, which is what show tests.
    m_class->setCurrentIndex(-1);
    m_month->setCurrentIndex(-1);
}

void OwingPanel::clearLists()
{
    // The list goes with the grids, or print could stage students no longer on screen.
    m_lists = {};
    fill(m_students, {});
    fill(m_owing, {});
}

void OwingPanel::show()
{
    if (m_class->currentText().isEmpty()) {
        m_context.prompter().error(texts::kChooseClass);
        return;
    }
    if (m_month->currentText().isEmpty()) {
        m_context.prompter().error(texts::kChooseMonth);
        return;
    }
    try {
        // Assigned only when the read succeeds, so a failure leaves the earlier lists and grids
        // agreeing.
        m_lists = owingOf(m_context.year(), m_class->currentText(), m_month->currentText());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    fill(m_students, m_lists.students);
    fill(m_owing, m_lists.owing);
}

void OwingPanel::print()
{
    // The lists on screen are those of the chosen class and month: any new choice cleared them.
    try {
        stageOwingPrint(m_context.year(), m_class->currentText(), m_month->currentText(), m_lists.owing);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    const auto open = [this] { reports::open(m_context, kOwingReport); };
    // Without a wait, or when start gives false, the report is opened from here. open holds this
    // panel's pointer, so the panel has to outlive a wait that keeps it.
    if (!m_printWait || !m_printWait->start(open))
        open();
}

} // namespace qalvor::fees
