#include "cashdesk/widgets/caissepage.h"

#include "cashdesk/cashtexts.h"
#include "cashdesk/widgets/cashparts.h"
#include "cashdesk/widgets/codestab.h"
#include "cashdesk/widgets/movementtab.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/prompter.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "fees/widgets/feestab.h"
#include "ledger/widgets/codepicker.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/printwait.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/tabstrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace cashdesk;

namespace {

constexpr int kStudentsTab = 6;

QComboBox *picker(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

// A tab page holding its containers side by side.
QWidget *tabPage(std::initializer_list<QWidget *> containers, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QHBoxLayout(page);
    for (QWidget *box : containers) {
        box->setParent(page);
        layout->addWidget(box, 1);
    }
    return page;
}

} // namespace

template <typename Tab>
void CaissePage::host(Tab *tab, const QString &title)
{
    m_tabs->addTab(tab, title);
    m_printButtons << tab->printButtons();
    m_printWaitTakers << [tab](PrintWait *wait) { tab->setPrintWait(wait); };
    m_loads << [tab] { tab->load(); };
}

CaissePage::CaissePage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_tabs(new QTabWidget(this))
    , m_hidden(panel(QStringLiteral("Picture2"), this))
{
    setObjectName(QStringLiteral("caisse"));
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The panel of controls that only the page's code uses: never shown.
    m_hidden->hide();

    m_codes = new CodesTab(context, m_hidden, m_tabs);
    m_movement = new MovementTab(context, m_tabs);

    // The containers the other tabs fill, with the code pickers the codes tab lists.
    QWidget *bankEntry = panel(QStringLiteral("Picture19"), this);
    QWidget *bankLists = panel(QStringLiteral("Picture18"), this);
    QWidget *expenseEntry = panel(QStringLiteral("Picture15"), this);
    QWidget *expenseList = panel(QStringLiteral("Picture16"), this);
    QWidget *partners = panel(QStringLiteral("Picture17"), this);
    QWidget *teachers = panel(QStringLiteral("Picture10"), this);
    m_fees = new fees::FeesTab(context, this);

    // What the tabs of fees, teacher pay, bank, expenses and partners build on: each picker, the box
    // its match moves the focus to, and the boxes the page's load writes.
    auto *bankCaption = plainLabel(texts::kAmountCaption, bankEntry, QStringLiteral("Label31(53)"));
    QComboBox *bankPicker = picker(QStringLiteral("Combo11"), bankEntry);
    QComboBox *expensePicker = picker(QStringLiteral("Combo8"), expenseEntry);
    QComboBox *partnerPicker = picker(QStringLiteral("Combo9"), partners);
    QComboBox *studentPicker = picker(QStringLiteral("Combo1"), m_hidden);
    QComboBox *teacherPicker = picker(QStringLiteral("Combo7"), m_hidden);
    auto *bankForm = new QFormLayout(bankEntry);
    bankForm->addRow(plainLabel(texts::kCodeLabel, bankEntry), bankPicker);
    bankForm->addRow(textBox(QStringLiteral("Text13"), bankEntry));
    bankForm->addRow(bankCaption, textBox(QStringLiteral("Text12"), bankEntry));
    auto *expenseForm = new QFormLayout(expenseEntry);
    expenseForm->addRow(plainLabel(texts::kCodeLabel, expenseEntry), expensePicker);
    expenseForm->addRow(textBox(QStringLiteral("Text9"), expenseEntry));
    auto *partnerForm = new QFormLayout(partners);
    partnerForm->addRow(plainLabel(texts::kCodeLabel, partners), partnerPicker);
    partnerForm->addRow(textBox(QStringLiteral("Text11"), partners));
    auto *teacherForm = new QFormLayout(teachers);
    teacherForm->addRow(textBox(QStringLiteral("Text7"), teachers));
    teacherForm->addRow(plainLabel(QStringLiteral("30"), teachers, QStringLiteral("Label18")));

    // The bank tab's operation, which its picker sets from the code.
    auto *bankType = new QComboBox(m_hidden);
    bankType->setObjectName(QStringLiteral("Combo12"));
    bankType->addItems(texts::kBankOperations);
    bankType->setCurrentIndex(-1);

    using Preset = ledger::CodePicker::Preset;
    struct Binding {
        QComboBox *combo;
        QString category;
        const char *complement;
        const char *categoryLabel;
        const char *focusTarget;
        bool focusAfterAnyMatch;
        Preset preset;
    };
    const Binding bindings[] = {{studentPicker, texts::kStudents, "Label21", "Label37", "Text3", false, Preset::LastCode},
                                {teacherPicker, texts::kTeachers, "Label22", "Label38", "Text7", false, Preset::LastCode},
                                {expensePicker, texts::kExpenses, "Label23", "Label40", "Text9", false, Preset::LastCodeWhenShown},
                                {partnerPicker, texts::kPartners, "Label27", "Label39", "Text11", true, Preset::None},
                                {bankPicker, texts::kBank, "Label29", "Label41", "Text13", true, Preset::None}};
    for (const Binding &b : bindings) {
        auto *bound = new ledger::CodePicker(context, b.combo, b.category,
                                             plainLabel(QString(), m_hidden, QLatin1String(b.complement)),
                                             plainLabel(QString(), m_hidden, QLatin1String(b.categoryLabel)), b.preset);
        bound->setFocusTarget(findChild<QLineEdit *>(QLatin1String(b.focusTarget)), b.focusAfterAnyMatch);
        if (b.combo == bankPicker)
            bound->setBankControls(bankType, bankCaption);
    }

    // The hosted tabs in their drawn order; each brings its print buttons and its part of the load.
    m_tabs->addTab(m_codes, texts::kTabCodes);
    host(m_movement, texts::kTabMovement);
    m_tabs->addTab(tabPage({bankEntry, bankLists}, m_tabs), texts::kTabBank);
    m_tabs->addTab(tabPage({expenseEntry, expenseList}, m_tabs), texts::kTabExpenses);
    m_tabs->addTab(tabPage({partners}, m_tabs), texts::kTabPartners);
    m_tabs->addTab(tabPage({teachers}, m_tabs), texts::kTabTeachers);
    host(m_fees, texts::kTabStudents);
    m_tabs->setCurrentIndex(kStudentsTab);
    placeTabsAsDrawn(m_tabs);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    applySkin(this, context);

    // One print wait for all the page's prints: while it runs, no print button can be pressed.
    auto *printBar = new QProgressBar(m_hidden);
    printBar->setObjectName(QStringLiteral("ProgressBar9"));
    auto *printWait = new PrintWait(printBar, context, m_printButtons);
    for (const auto &give : std::as_const(m_printWaitTakers))
        give(printWait);
    m_printWaitTakers.clear();

    connect(m_tabs, &QTabWidget::currentChanged, this, &CaissePage::keepToAllowedTabs);
    load();
}

void CaissePage::load()
{
    bool failed = false;
    const auto step = [&failed](auto &&run) {
        try {
            run();
        } catch (const DatabaseError &error) {
            qWarning("cash desk: %s", error.what());
            failed = true;
        }
    };
    m_codes->fillCategories();
    m_codes->fillBankOperations();
    for (const auto &load : std::as_const(m_loads))
        load();
    step([this] { m_codes->listCodes(); });
    step([this] {
        const SettingsRow settings = readSettings(m_context.year().cont1());
        findChild<QLineEdit *>(QStringLiteral("Text6"))->setText(QString::number(settings.rec));
        findChild<QLabel *>(QStringLiteral("Label18"))->setText(settings.pou);
        m_context.session().setPanel(Session::CashBalance, numberText(settings.cca));
    });
    if (!hasAccountingRight(m_context)) {
        for (int tab = 0; tab < m_tabs->count(); ++tab)
            m_tabs->setTabEnabled(tab, tab == kStudentsTab);
        findChild<QWidget *>(QStringLiteral("DT3"))->setEnabled(false);
        findChild<QWidget *>(QStringLiteral("DT4"))->setEnabled(false);
    }
    if (failed)
        m_context.prompter().error(sharedtexts::kReadFailed);
}

void CaissePage::keepToAllowedTabs()
{
    if (!hasAccountingRight(m_context) && m_tabs->currentIndex() != kStudentsTab)
        m_tabs->setCurrentIndex(kStudentsTab);
}

} // namespace qalvor
