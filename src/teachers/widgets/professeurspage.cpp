/*
 * Runs the teachers page around one serial box. Changing its text fires hidePanels, and Enter, or
 * a choice in the list, runs openTeacher, which reads the teacher, fills m_state and then shows
 * the record and registers tabs. Both tab panels are given m_state, so it has to be filled before
 * they are told of a teacher. Other steps clear the box to get the panels hidden, which means that
 * whatever is to be visible must be shown after the clearing.
 */
#include "teachers/widgets/professeurspage.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"
#include "teachers/teacherrecords.h"
#include "teachers/teachertexts.h"
#include "teachers/widgets/newteacherpanel.h"
#include "teachers/widgets/registerspanel.h"
#include "teachers/widgets/teacherlistpanel.h"
#include "teachers/widgets/teacherrecordpanel.h"

#include <QEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace teachers;

namespace {

// These are positions in m_teacherTabs, so they must follow the order of the addTab calls:
// registers first, the record second.
enum TeacherTab { RegistersTab = 0, RecordTab = 1 };

} // namespace

// m_registers and m_record start null because they are created in the body, once the list panel
// can lend its printer and the tab widget can be their parent.
ProfesseursPage::ProfesseursPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_serialBox(textBox(QStringLiteral("Text1"), this))
    , m_newTeacher(new NewTeacherPanel(context, this))
    , m_teacherPlace(panel(QStringLiteral("Picture6"), this))
    , m_teacherTabs(new QTabWidget(m_teacherPlace))
    , m_list(new TeacherListPanel(context, this))
    , m_registers(nullptr)
    , m_record(nullptr)
{
    setObjectName(QStringLiteral("professeurs"));
    QWidget *bar = panel(QStringLiteral("Picture2"), this);
    m_serialBox->setParent(bar);
    m_serialBox->setMaximumWidth(200);
    // A click in the box changes no text, so textChanged does not report it; eventFilter does.
    m_serialBox->installEventFilter(this);
    auto *add = namedButton(texts::kAddTeacher, QStringLiteral("Command1"), bar);
    auto *list = namedButton(texts::kListTeachers, QStringLiteral("Command15"), bar);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(plainLabel(texts::kTeacherNumber, bar, QStringLiteral("Label2")));
    barLayout->addWidget(m_serialBox);
    barLayout->addStretch(1);
    barLayout->addWidget(add);
    barLayout->addWidget(list);
    // The bar's buttons stand on the serial's line, before the panels under it.
    setTabOrderChain({m_serialBox, add, list});

    m_registers = new RegistersPanel(context, m_state, *m_list->printer(), m_teacherTabs);
    m_record = new TeacherRecordPanel(context, m_state, m_teacherTabs);
    m_teacherTabs->setObjectName(QStringLiteral("SSTab2"));
    m_teacherTabs->addTab(m_registers, texts::kRegisterTab);
    // The record panel sits in a plain page with stretch beside it, so it keeps to the top and its
    // own width instead of filling the tab.
    auto *recordPage = new QWidget(m_teacherTabs);
    auto *recordLayout = new QHBoxLayout(recordPage);
    recordLayout->addWidget(m_record, 0, Qt::AlignTop);
    recordLayout->addStretch(1);
    m_teacherTabs->addTab(recordPage, texts::kRecordTab);
    m_teacherTabs->setCurrentIndex(RecordTab);
    placeTabsAsDrawn(m_teacherTabs);
    focusFirstBoxOnTabChange(m_teacherTabs);
    m_teacherTabs->hide();
    auto *placeLayout = new QVBoxLayout(m_teacherPlace);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    placeLayout->addWidget(m_teacherTabs);

    // The new teacher, the opened teacher and the list share the place under the top bar.
    m_newTeacher->hide();
    m_list->hide();
    auto *body = new QHBoxLayout;
    body->addWidget(m_newTeacher, 0, Qt::AlignTop | Qt::AlignLeading);
    body->addWidget(m_teacherPlace, 1);
    body->addWidget(m_list, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    applySkin(this, context);

    connect(m_serialBox, &QLineEdit::textChanged, this, &ProfesseursPage::hidePanels);
    connect(m_serialBox, &QLineEdit::returnPressed, this, &ProfesseursPage::openTeacher);
    connect(add, &QPushButton::clicked, this, &ProfesseursPage::addTeacher);
    connect(list, &QPushButton::clicked, this, &ProfesseursPage::listTeachers);
    connect(m_newTeacher, &NewTeacherPanel::serialBoxToEmpty, m_serialBox, &QLineEdit::clear);
    connect(m_list, &TeacherListPanel::teacherChosen, this, [this](const QString &serial) {
        m_serialBox->setText(serial);
        openTeacher();
    });
    connect(m_record, &TeacherRecordPanel::nameSaved, m_registers, &RegistersPanel::setTeacherName);
    connect(m_record, &TeacherRecordPanel::teacherDeleted, this, [this] {
        m_serialBox->clear();
        m_serialBox->setFocus();
    });
}

bool ProfesseursPage::eventFilter(QObject *watched, QEvent *event)
{
    // The press is passed on to the base class, so the box still takes the click and places its
    // cursor.
    if (watched == m_serialBox && event->type() == QEvent::MouseButtonPress)
        hidePanels();
    return QWidget::eventFilter(watched, event);
}

// A spontaneous show comes from the window system, such as a restored window, and leaves the focus
// where it was.
void ProfesseursPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The page opens ready for a serial.
    if (!event->spontaneous())
        m_serialBox->setFocus();
}

// m_state is not reset: it keeps the last opened teacher until openTeacher overwrites it.
void ProfesseursPage::hidePanels()
{
    m_newTeacher->hide();
    m_teacherPlace->hide();
    m_list->hide();
    m_registers->closeRegisters();
    m_teacherTabs->hide();
}

void ProfesseursPage::openTeacher()
{
    const QString typed = m_serialBox->text();
    if (typed.isEmpty())
        return;
    m_teacherTabs->setCurrentIndex(RecordTab);
    std::optional<storage::TeacherRow> teacher;
    try {
        // Qualified, since the plain name would find this class's own openTeacher.
        teacher = teachers::openTeacher(m_context.year(), typed);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    if (!teacher) {
        m_context.prompter().message(texts::kSerialNotStored, Prompter::Icon::Warning);
        m_serialBox->clear();
        m_serialBox->setFocus();
        return;
    }
    // The serial is taken from the stored row, not from the typed text, and teacherOpened below
    // reads serial and name from here.
    m_state.openedKey = teacher->aut;
    m_state.serial = teacher->ser;
    m_state.name = teacher->nom;
    m_record->showTeacher(*teacher);
    m_registers->teacherOpened();
    m_newTeacher->hide();
    m_teacherPlace->show();
    m_teacherTabs->show();
    m_teacherTabs->setCurrentIndex(RecordTab);
}

void ProfesseursPage::listTeachers()
{
    // An already empty box sends no textChanged, so the teacher's place is hidden explicitly as
    // well.
    m_serialBox->clear();
    m_teacherPlace->hide();
    m_list->refill();
    m_list->show();
}

void ProfesseursPage::addTeacher()
{
    // startNew may hide all panels on its way and then show its own, so only the other two are
    // hidden afterwards.
    m_newTeacher->startNew();
    m_teacherPlace->hide();
    m_list->hide();
}

} // namespace qalvor
