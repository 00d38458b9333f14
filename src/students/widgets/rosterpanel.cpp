#include "students/widgets/rosterpanel.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "students/studentstexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {
namespace {

// Pixel widths of the list's columns: the hidden key, number, name, serial, then the hidden phone
// and national number that the printed list carries.
const QList<int> kColumnWidths{0, 100, 233, 100, 0, 0};

} // namespace

RosterPanel::RosterPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_grid(new QTableWidget(this))
    , m_print(namedButton(students::texts::kPrintWithSerial, QStringLiteral("Command10"), this))
    , m_exportPhones(namedButton(students::texts::kExportPhones, QStringLiteral("Command43"), this))
    , m_exportNationalNumbers(namedButton(students::texts::kExportNationalNumbers, QStringLiteral("Command44"), this))
{
    m_grid->setObjectName(QStringLiteral("grd25"));
    grid::prepare(m_grid,
                  {QString(), students::texts::kNumber, students::texts::kName, students::texts::kSerialHeader,
                   QString(), QString()},
                  kColumnWidths);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_exportPhones);
    buttons->addWidget(m_exportNationalNumbers);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    setButtonsVisible(false);
}

void RosterPanel::setButtonsVisible(bool visible)
{
    for (QPushButton *button : {m_print, m_exportPhones, m_exportNationalNumbers})
        button->setVisible(visible);
}

void RosterPanel::setListVisible(bool visible)
{
    m_grid->setVisible(visible);
}

} // namespace qalvor
