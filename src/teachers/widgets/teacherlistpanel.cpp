/*
 * Shows the teachers as a grid and keeps the rows behind it in m_shown. refill() reads the
 * database into m_shown and draws one grid row per entry in the same order, so a row number leads
 * straight back to its teacher. A click on the open cell looks up the serial that way and emits
 * it, and printing hands the same rows to the printer.
 */
#include "teachers/widgets/teacherlistpanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "teachers/teacherprint.h"
#include "teachers/teacherrecords.h"
#include "teachers/teachertexts.h"
#include "teachers/widgets/teacherprinter.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace teachers;

namespace {

// The order is shared by the widths below and by the headings and cell texts in refill(); a new
// column must go into all of them at the same place. The key column has width 0.
enum Column { KeyColumn, SerialColumn, NameColumn, PhoneColumn, SubjectColumn, JoinedColumn, AddressColumn, OpenColumn };
const QList<int> kColumnWidths{0, twips(1400), twips(3000), twips(1500), twips(1500), twips(1500), twips(2000), twips(1000)};

// Turns "2024-03-05" into "05/03/2024". Text that is not an ISO date, empty text included, is
// shown as it stands.
QString shownDate(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

} // namespace

TeacherListPanel::TeacherListPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_grid(new QTableWidget(this))
    , m_printer(nullptr)
{
    setObjectName(QStringLiteral("Picture13"));
    m_grid->setObjectName(QStringLiteral("grd6"));
    auto *printButton = namedButton(texts::kPrintList, QStringLiteral("Command27"), this);
    auto *bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("ProgressBar6"));
    // The bar lies under the button and shows in its place while a print waits.
    auto *place = new QStackedWidget(this);
    place->addWidget(printButton);
    place->addWidget(bar);
    // The fixed size keeps the row of buttons from shifting when the bar replaces the button. A
    // button hint of 100 by 30 gives a place of 140 by 30.
    place->setFixedSize(printButton->sizeHint().width() + 40, printButton->sizeHint().height());
    // Created here and not in the initializer list, because it needs the button, the bar and their
    // place to exist.
    m_printer = new TeacherPrinter(context, place, printButton, bar, this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(place);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_grid, &QTableWidget::cellClicked, this, &TeacherListPanel::cellClicked);
    connect(m_grid, &QTableWidget::cellActivated, this, &TeacherListPanel::cellClicked);
    connect(printButton, &QPushButton::clicked, this, &TeacherListPanel::print);
}

void TeacherListPanel::refill()
{
    grid::prepare(m_grid,
                  {QString(), texts::kSerial, texts::kListName, texts::kPhone, texts::kListSubject, texts::kJoined,
                   texts::kAddress, QString()},
                  kColumnWidths);
    // Cleared before the read, so a failed read leaves an empty grid instead of the earlier
    // teachers.
    m_shown.clear();
    try {
        m_shown = teacherList(m_context.year());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
    }
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(int(m_shown.size()));
    int row = 0;
    for (const storage::TeacherRow &teacher : std::as_const(m_shown)) {
        const QStringList cells{QString::number(teacher.aut), teacher.ser, teacher.nom, teacher.tel, teacher.mat,
                                shownDate(teacher.dat), teacher.adr, texts::kOpen};
        for (int column = KeyColumn; column <= OpenColumn; ++column) {
            grid::setText(m_grid, row, column, cells.at(column));
            // The text has to be set first: item() returns null for a cell that has no item yet.
            m_grid->item(row, column)->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        }
        ++row;
    }
    m_grid->setUpdatesEnabled(true);
}

void TeacherListPanel::cellClicked(int row, int column)
{
    // The row is checked against m_shown, which is what the next line indexes.
    if (column != OpenColumn || row < 0 || row >= m_shown.size())
        return;
    emit teacherChosen(m_shown.at(row).ser);
}

void TeacherListPanel::print()
{
    // The printout gets the rows as last read by refill(), without a new read of the teachers; the
    // copy shares its data until one side changes.
    const QList<storage::TeacherRow> shown = m_shown;
    m_printer->print(print::kListReport, [shown](YearDatabase &year) { print::writeTeacherList(year, shown); });
}

} // namespace qalvor
