/*
 * Assembles the students page and decides which of its panels shows. The serial box is the hub: a
 * change of its text, typed or set by code, runs closeStudentView, while Return or a click in the
 * class list runs openStudent. Choosing a class loads either the class list or the class tab's
 * strip. The class and student panels start as null pointers and are built on first need by
 * buildClassPanels and buildStudentPanels, so code that uses them has to run after those builders
 * or test the pointer.
 */
#include "students/widgets/studentspage.h"

#include "classes/classlists.h"
#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/tabstrip.h"
#include "students/annualcardtexts.h"
#include "students/studentstexts.h"
#include "students/widgets/absencespanel.h"
#include "students/widgets/classmarkstab.h"
#include "students/widgets/enrolmentpanel.h"
#include "students/widgets/entrycardspanel.h"
#include "students/widgets/generalsearchtab.h"
#include "students/widgets/markspanel.h"
#include "students/widgets/recordpanel.h"
#include "students/widgets/rosterpanel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace students;

namespace {

// These values are tab indexes and have to follow the order of the emptyTab calls in the
// constructor, since tabChosen compares them with the index Qt reports.
enum PageTab { SearchTab = 0, ClassTab = 1, OneStudentTab = 2 };
// Indexes into m_studentTabs, in the order buildStudentTabs adds its pages; buildStudentPanels
// looks up each panel's page by them.
enum StudentTab { AbsencesTab = 0, MarksTab = 1, RecordTab = 2 };
// Indexes into m_classTabs, in the order buildClassTab adds its pages.
enum ClassPage { MarksOfClass = 0, CardsOfClass = 1 };

QTabWidget *tabStrip(const QString &objectName, QWidget *parent)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(objectName);
    return tabs;
}

// A tab's page joins its strip while still empty and its panels are built inside it: moving a built
// panel to another parent polishes every widget in it again, the largest cost of opening the page.
QWidget *emptyTab(QTabWidget *tabs, const QString &title)
{
    auto *page = new QWidget(tabs);
    tabs->addTab(page, title);
    return page;
}

// Lays `content` over the whole of `place`, edge to edge.
void fill(QWidget *place, QWidget *content)
{
    // A widget holds one layout at a time, so the place passed in must not have one yet.
    auto *layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

} // namespace

// The three tabs are built before the class boxes are filled and the signals connected, because
// both steps use widgets that the build methods create.
StudentsPage::StudentsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_pageTabs(tabStrip(QStringLiteral("SSTab1"), this))
{
    setObjectName(QStringLiteral("etudiants"));
    buildSearchTab(emptyTab(m_pageTabs, texts::kSearchTab));
    buildClassTab(emptyTab(m_pageTabs, texts::kClassTab));
    buildOneStudentTab(emptyTab(m_pageTabs, texts::kOneStudentTab));
    m_pageTabs->setCurrentIndex(OneStudentTab);
    placeTabsAsDrawn(m_pageTabs);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pageTabs);
    applySkin(this, context);

    // Needs m_enrolment and both class boxes, but not the record panel, which gets the same names
    // from m_classNames once it is built.
    refillClassBoxes();
    refillSexBoxes();
    m_state.printKind = 0;

    // Connected after the opening tab was set, so that setting it does not run tabChosen: no class
    // list is loaded and no class panel is built just by opening the page.
    connect(m_pageTabs, &QTabWidget::currentChanged, this, &StudentsPage::tabChosen);
    // After the tab's own work, which builds its panels when first shown.
    for (QTabWidget *strip : {m_pageTabs, m_classTabs, m_studentTabs})
        focusFirstBoxOnTabChange(strip);
    // QComboBox::activated reports a choice by the user only, so clearing and refilling the boxes
    // in code does not run these handlers.
    connect(m_classTabClass, &QComboBox::activated, this, &StudentsPage::classTabClassChosen);
    connect(m_listClass, &QComboBox::activated, this, &StudentsPage::listClassChosen);
    // textChanged also fires for setText and clear, but not when the text stays the same. Handlers
    // that empty the box and then show something must therefore do it in that order, or
    // closeStudentView hides it again.
    connect(m_serial, &QLineEdit::textChanged, this, &StudentsPage::closeStudentView);
    connect(m_enrolment, &EnrolmentPanel::serialBoxToEmpty, m_serial, &QLineEdit::clear);
    connect(m_serial, &QLineEdit::returnPressed, this, &StudentsPage::openStudent);
    // Setting the text first closes whatever view was open; openStudent then reads the serial back
    // from the box, just as it does after Return.
    connect(m_roster, &RosterPanel::studentChosen, this, [this](const QString &serial) {
        m_serial->setText(serial);
        openStudent();
    });
}

void StudentsPage::buildSearchTab(QWidget *page)
{
    fill(page, new GeneralSearchTab(m_context, page));
}

void StudentsPage::buildClassTab(QWidget *page)
{
    QWidget *choice = panel(QStringLiteral("Picture15"), page);
    // One progress bar serves both class panels: buildClassPanels hands it to the marks and to the
    // entry cards, so it has to exist before them.
    m_printWait = new QProgressBar(choice);
    m_printWait->setObjectName(QStringLiteral("ProgressBar5"));
    m_printWait->setRange(0, 100);
    m_printWait->setValue(0);
    m_printWait->setTextVisible(false);
    m_printWait->setMaximumWidth(300);
    m_classTabClass = listBox(QStringLiteral("Combo11"), choice);
    auto *choiceLayout = new QHBoxLayout(choice);
    choiceLayout->addWidget(plainLabel(texts::kClass, choice));
    choiceLayout->addWidget(m_classTabClass);
    // The class's semester report cards, beside the class they print.
    const QList<QPair<QString, QString>> semesterButtons{
        {students::annualcardtexts::kFirstSemesterButton, QStringLiteral("Command38")},
        {students::annualcardtexts::kSecondSemesterButton, QStringLiteral("Command39")}};
    // Semesters count from 1 and the list from 0: semester 1 takes entry 0, Command38, and
    // semester 2 takes entry 1, Command39. The click handler captures the number by value, as the
    // loop variable is gone by then.
    for (int semester = 1; semester <= 2; ++semester) {
        const auto &[caption, name] = semesterButtons.at(semester - 1);
        QPushButton *button = namedButton(caption, name, choice);
        choiceLayout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, semester] {
            // printClassCards belongs to a panel built late, so the panel is made sure of before
            // it is used; once built, this call does nothing.
            buildClassPanels();
            m_classMarks->printClassCards(semester);
        });
    }
    choiceLayout->addStretch(1);
    choiceLayout->addWidget(m_printWait);

    QWidget *strip = panel(QStringLiteral("Picture16"), page);
    m_classTabs = tabStrip(QStringLiteral("SSTab3"), strip);
    // The class marks with their results; the class's entry cards. Their panels are built when the
    // tab is first entered: most visits to the page never show them.
    emptyTab(m_classTabs, texts::kClassMarksTab);
    emptyTab(m_classTabs, texts::kClassCardsTab);
    m_classTabs->setCurrentIndex(CardsOfClass);
    placeTabsAsDrawn(m_classTabs);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(m_classTabs);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(choice);
    layout->addWidget(strip, 1);
}

void StudentsPage::buildClassPanels()
{
    // m_classMarks stands for the whole set: both panels are built in the same call, so a second
    // call returns here.
    if (m_classMarks)
        return;
    QWidget *marksPage = m_classTabs->widget(MarksOfClass);
    m_classMarks = new ClassMarksTab(m_context, m_printWait, marksPage);
    fill(marksPage, m_classMarks);
    QWidget *cardsPage = m_classTabs->widget(CardsOfClass);
    QWidget *cardsPlace = panel(QStringLiteral("Picture17"), cardsPage);
    m_entryCards = new EntryCardsPanel(m_context, m_state, m_printWait, cardsPlace);
    fill(cardsPlace, m_entryCards);
    // The entry cards sit in a named frame of their own inside the tab page, so the page gets its
    // layout here and the frame gets its own from fill.
    auto *cardsLayout = new QHBoxLayout(cardsPage);
    cardsLayout->addWidget(cardsPlace, 1);
    // A child added to a page already on screen waits for an explicit show.
    m_classMarks->show();
    cardsPlace->show();
}

void StudentsPage::buildOneStudentTab(QWidget *page)
{
    QWidget *bar = panel(QStringLiteral("Picture1"), page);
    m_listClass = listBox(QStringLiteral("Combo5"), bar);
    m_listClass->setMinimumWidth(160);
    m_serial = numberTextBox(QStringLiteral("Text1"), bar);
    m_serial->setMaximumWidth(200);
    // The tab is there to open a student by his serial.
    setFirstBox(page, m_serial);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(plainLabel(texts::kClass, bar));
    barLayout->addWidget(m_listClass);
    barLayout->addSpacing(24);
    barLayout->addWidget(plainLabel(texts::kSerialOfStudent, bar));
    barLayout->addWidget(m_serial);
    barLayout->addStretch(1);

    // The class list and the new-student panel share the place that the student's tabs cover while a
    // student is open.
    QWidget *listPlace = panel(QStringLiteral("Picture2"), page);
    m_roster = new RosterPanel(m_context, listPlace);
    m_enrolment = new EnrolmentPanel(m_context, m_state, listPlace);
    // Hidden until startNewStudent; while hidden it takes no room in the layout, and the list has
    // the full width.
    m_enrolment->hide();
    auto *listLayout = new QHBoxLayout(listPlace);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_roster, 1);
    listLayout->addWidget(m_enrolment, 0, Qt::AlignLeading | Qt::AlignTop);

    m_studentPanel = buildStudentTabs(page);
    m_studentPanel->hide();
    // The filter lets eventFilter build the student's panels at the first show of this holder,
    // whichever code shows it.
    m_studentPanel->installEventFilter(this);

    // Made after the panels, so that Tab reaches the new-student button and then the student's tabs
    // once past the list or the student's fields.
    auto *newStudent = namedButton(texts::kNewStudent, QStringLiteral("Command1"), bar);
    m_newStudent = newStudent;
    barLayout->addWidget(newStudent);
    // m_studentTabs is set by buildStudentTabs, so this has to come after that call.
    QWidget::setTabOrder(newStudent, m_studentTabs);
    connect(newStudent, &QPushButton::clicked, this, &StudentsPage::startNewStudent);

    auto *layout = new QGridLayout(page);
    layout->addWidget(bar, 0, 0);
    layout->addWidget(listPlace, 1, 0);
    // Same grid cell as the list place. The holder was created later and so is stacked above it,
    // covering the list while a student is open without the layout shifting.
    layout->addWidget(m_studentPanel, 1, 0);
    layout->setRowStretch(1, 1);
}

QWidget *StudentsPage::buildStudentTabs(QWidget *page)
{
    QWidget *holder = panel(QStringLiteral("Picture6"), page);
    QTabWidget *tabs = tabStrip(QStringLiteral("SSTab2"), holder);
    m_studentTabs = tabs;
    // The absence register and its editors; the student's marks and results; the student's record.
    // Their panels are built when first needed: the tabs stay hidden until a student is opened.
    emptyTab(tabs, texts::kAbsencesTab);
    emptyTab(tabs, texts::kMarksTab);
    emptyTab(tabs, texts::kRecordTab);
    tabs->setCurrentIndex(RecordTab);
    placeTabsAsDrawn(tabs);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    return holder;
}

bool StudentsPage::eventFilter(QObject *watched, QEvent *event)
{
    // However the student's tabs come to be shown, their panels are there.
    if (watched == m_studentPanel && event->type() == QEvent::Show)
        buildStudentPanels();
    // The event is passed on in either case, so building the panels does not stop the holder from
    // being shown.
    return QWidget::eventFilter(watched, event);
}

void StudentsPage::buildStudentPanels()
{
    // m_record marks the set as built. openStudent and the show event both come here, and only the
    // first call builds.
    if (m_record)
        return;
    QWidget *absencesPage = m_studentTabs->widget(AbsencesTab);
    QWidget *marksPage = m_studentTabs->widget(MarksTab);
    QWidget *recordPage = m_studentTabs->widget(RecordTab);
    m_absences = new AbsencesPanel(m_context, m_state, absencesPage);
    fill(absencesPage, m_absences);
    m_record = new RecordPanel(m_context, m_state, recordPage);
    auto *recordLayout = new QHBoxLayout(recordPage);
    recordLayout->addWidget(m_record, 1);
    // The marks panel gets functions rather than values, so it reads the serial and the national
    // number as they are at the time of the call. The last one puts the focus back in the serial
    // box.
    m_marks = new MarksPanel(m_context, m_state,
                             {[this] { return m_serial->text(); }, [this] { return m_record->nationalNumber(); },
                              [this] { m_serial->setFocus(); }},
                             marksPage);
    fill(marksPage, m_marks);
    // refillClassBoxes skips the record panel while it does not exist, so the names last read are
    // given to it now.
    m_record->setClassNames(m_classNames);
    // Tab goes through the student's fields before it reaches the new-student button.
    moveTabOrderBefore({m_absences, m_record, m_marks}, m_newStudent);
    // A child added to a page already on screen waits for an explicit show.
    m_absences->show();
    m_record->show();
    m_marks->show();

    // Emptying the serial box is enough to close a deleted student's view, as closeStudentView
    // follows from the text change.
    connect(m_record, &RecordPanel::studentDeleted, m_serial, &QLineEdit::clear);
    // Slots run in the order they were connected, so the absences panel hears of a student before
    // the marks panel does.
    connect(m_record, &RecordPanel::studentShown, m_absences, &AbsencesPanel::showStudent);
    connect(m_record, &RecordPanel::studentShown, m_marks, &MarksPanel::showStudent);
    connect(m_absences, &AbsencesPanel::hoursCounted, m_marks, &MarksPanel::showAbsenceHours);
}

void StudentsPage::refillClassBoxes()
{
    // If the read fails, the list stays empty and is still handed out below: the boxes end up
    // empty rather than keeping old names.
    QStringList names;
    try {
        names = classes::classChoices(m_context.year());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
    }
    m_classNames = names;
    m_enrolment->setClassNames(names);
    if (m_record)
        m_record->setClassNames(names);
    for (QComboBox *box : {m_listClass, m_classTabClass}) {
        box->clear();
        box->addItems(names);
        // Adding items to an empty box selects the first one, so the choice is taken away again.
        box->setCurrentIndex(-1);
    }
}

void StudentsPage::refillSexBoxes()
{
    m_enrolment->resetSexes();
}

void StudentsPage::tabChosen(int index)
{
    if (index == ClassTab) {
        // resetClassTab uses both class panels without testing them, so they are built first.
        buildClassPanels();
        resetClassTab();
    } else if (index == OneStudentTab) {
        // Returning to this tab loads the list again for the class still chosen. The serial box is
        // emptied inside that call, so the clear below changes no text and does not hide the list
        // again.
        listClassChosen();
        m_serial->clear();
        m_serial->setFocus();
    }
}

void StudentsPage::resetClassTab()
{
    QStringList names;
    try {
        names = classes::classChoices(m_context.year());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
    }
    m_classTabClass->clear();
    m_classTabClass->addItems(names);
    m_classTabClass->setCurrentIndex(-1);
    // The strip stays hidden until classTabClassChosen has a class to show, since the box now has
    // none chosen.
    m_classTabs->hide();
    m_entryCards->reset();
    m_classMarks->reset();
}

void StudentsPage::classTabClassChosen()
{
    // Hidden before the lookup, so that a failed read, which returns early, does not leave the
    // previous class's panels on view under the new name.
    m_classTabs->hide();
    try {
        const auto chosen = classes::classNamed(m_context.year(), m_classTabClass->currentText());
        // The class number is stored before the panels are told of the class. A name that matches
        // no class stores no number, and the panels are still shown.
        m_state.marksClassNumber = chosen ? std::optional<qint64>(chosen->number) : std::nullopt;
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    m_entryCards->showClass(m_classTabClass->currentText());
    m_classMarks->showClass(m_classTabClass->currentText());
    m_classTabs->show();
}

void StudentsPage::listClassChosen()
{
    m_enrolment->hide();
    m_studentPanel->hide();
    // Has to precede the lines that show the roster: if the box held a serial, clearing it runs
    // closeStudentView, which hides the list and its buttons.
    m_serial->clear();
    m_roster->setButtonsVisible(true);
    m_roster->setListVisible(false);
    // With no class chosen, an empty name is passed to the roster.
    m_roster->showClass(m_listClass->currentIndex() < 0 ? QString() : m_listClass->currentText());
    m_roster->setListVisible(true);
}

void StudentsPage::startNewStudent()
{
    m_roster->setButtonsVisible(false);
    // Comes before startNew because the text change can run closeStudentView, which hides the
    // enrolment panel. An already empty box sends no signal, so this method also hides the other
    // panels itself.
    m_serial->clear();
    m_roster->setListVisible(false);
    refillClassBoxes();
    refillSexBoxes();
    m_enrolment->startNew();
    m_studentPanel->hide();
}

void StudentsPage::closeStudentView()
{
    m_enrolment->hide();
    m_studentPanel->hide();
    // The marks panel is missing until a first student is opened, yet typing in the serial box
    // already leads here.
    if (m_marks)
        m_marks->closeStudent();
    m_roster->setListVisible(false);
    m_roster->setButtonsVisible(false);
}

void StudentsPage::openStudent()
{
    if (m_serial->text().isEmpty())
        return;
    // m_record is used just below, before the holder is shown, so the panels cannot wait for the
    // show event.
    buildStudentPanels();
    m_studentTabs->setCurrentIndex(RecordTab);
    // When the record does not open, emptying the box closes the view through closeStudentView,
    // and the focus returns for another serial.
    if (!m_record->open(m_serial->text())) {
        m_serial->clear();
        m_serial->setFocus();
        return;
    }
    m_enrolment->hide();
    m_studentPanel->show();
}

} // namespace qalvor
