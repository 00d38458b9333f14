/*
 * Shows the opened teacher's registers on three tabs, one for each kind of pay, and hands them
 * their data. showRegisters fills the class lists, then refresh reads the registers in one call
 * and deals the lines out to the tabs; a tab that has written or cancelled asks for refresh again
 * by signal. Serial, name and the tab to open live in the PageState shared with the tabs, so this
 * panel and its tabs speak of the same teacher.
 */
#include "teachers/widgets/registerspanel.h"

#include "classes/classlists.h"
#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"
#include "teachers/registerview.h"
#include "teachers/teachertexts.h"
#include "teachers/widgets/registertab.h"
#include "teachers/widgets/teacherspagestate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace teachers;
using registers::Kind;

namespace {

QLabel *valueLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), parent, objectName);
    label->setMinimumWidth(90);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

} // namespace

RegistersPanel::RegistersPanel(AppContext &context, PageState &state, TeacherPrinter &printer, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_serial(valueLabel(QStringLiteral("Label37"), this))
    , m_name(valueLabel(QStringLiteral("Label38"), this))
    , m_strip(new QTabWidget(this))
{
    using namespace teachers::texts;
    auto *show = namedButton(kShowRegisters, QStringLiteral("Command13"), this);
    auto *header = new QHBoxLayout;
    header->addWidget(plainLabel(kSerial, this));
    header->addWidget(m_serial);
    header->addSpacing(24);
    header->addWidget(plainLabel(kName, this));
    header->addWidget(m_name, 1);
    header->addWidget(show);

    m_strip->setObjectName(QStringLiteral("SSTab3"));
    // The order here fixes each tab's position, and showRegisters opens a tab by the number of its
    // Kind, so position and number must agree.
    const std::pair<Kind, QString> tabs[] = {
        {Kind::Percentage, kPercentageTab}, {Kind::Monthly, kMonthlyTab}, {Kind::Hourly, kHourlyTab}};
    for (const auto &[kind, caption] : tabs) {
        auto *tab = new RegisterTab(context, state, kind, printer, m_strip);
        // m_tabs is indexed by kind and has three places; at() throws on a kind beyond them.
        m_tabs.at(std::size_t(kind)) = tab;
        m_strip->addTab(tab, caption);
        connect(tab, &RegisterTab::registersToRefresh, this, &RegistersPanel::refresh);
    }
    placeTabsAsDrawn(m_strip);
    focusFirstBoxOnTabChange(m_strip);
    m_strip->hide();
    // The show button stands above the strip: Tab reaches it first.
    QWidget::setTabOrder(show, m_strip);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(m_strip, 1);
    // Keeps the header at the top while the strip is hidden.
    layout->addStretch(0);

    connect(show, &QPushButton::clicked, this, &RegistersPanel::showRegisters);
    // A line chosen on one tab is never saved or deleted from another.
    connect(m_strip, &QTabWidget::currentChanged, this, &RegistersPanel::forgetChosenLines);
}

// Takes serial and name from the shared state, so the page fills that state before calling.
void RegistersPanel::teacherOpened()
{
    m_serial->setText(m_state.serial);
    showStoredText(m_name, m_state.name);
    forgetChosenLines();
}

void RegistersPanel::setTeacherName(const QString &name)
{
    // The tabs pass this name along when they write and print, so the state is updated along with
    // the label.
    m_state.name = name;
    showStoredText(m_name, name);
}

void RegistersPanel::closeRegisters()
{
    for (RegisterTab *tab : m_tabs)
        tab->setValueText(QString());
    m_strip->hide();
}

void RegistersPanel::showRegisters()
{
    if (m_state.serial.isEmpty()) {
        m_context.prompter().error(texts::kOpenTeacherFirst);
        return;
    }
    QStringList classes;
    // The classes are collected before any tab is touched, so a failed read leaves the lists as
    // they were.
    try {
        for (const classes::ClassRow &row : classes::storedClasses(m_context.year()))
            classes << row.name;
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    for (RegisterTab *tab : m_tabs)
        tab->setLists(classes);
    // refresh comes before the tab is chosen, because it can set tabToOpen to the last kind the
    // registers report.
    refresh();
    m_strip->setCurrentIndex(int(m_state.tabToOpen));
    m_strip->show();
}

void RegistersPanel::refresh()
{
    registers::Registers registers;
    try {
        registers = registers::registersOf(m_context.year(), m_state.serial);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    for (RegisterTab *tab : m_tabs)
        tab->showLines(registers.of(tab->kind()));
    // The rate and amount boxes are written only when the registers hold a value for them;
    // otherwise their text stays.
    if (registers.lastRate)
        m_tabs.at(std::size_t(Kind::Hourly))->setValueText(*registers.lastRate);
    if (registers.lastAmount)
        m_tabs.at(std::size_t(Kind::Monthly))->setValueText(*registers.lastAmount);
    // When percentageMet is set the hours box is emptied, not filled: no last value is carried
    // over for this kind.
    if (registers.percentageMet)
        m_tabs.at(std::size_t(Kind::Percentage))->setValueText(QString());
    // Without a last kind, tabToOpen keeps the kind it had.
    if (registers.lastKind)
        m_state.tabToOpen = *registers.lastKind;
}

void RegistersPanel::forgetChosenLines()
{
    for (RegisterTab *tab : m_tabs)
        tab->forgetChosenLine();
}

} // namespace qalvor
