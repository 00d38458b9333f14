/*
 * Drives the tab that brings students from a class of one year into a class of another, using four
 * grids. show() lists the classes of both years, and choosing a class on either side lists its
 * students. A click on a source student passes the record to pickStudent with the receiving class
 * and m_list, and confirm() passes the same list to bringStudents. m_sourceRows backs the source
 * students' grid and m_list the receiving one. Changing the source year empties the grids and both
 * lists.
 */
#include "years/widgets/studentsbringtab.h"

#include "core/appcontext.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "years/bringrecords.h"
#include "years/bringstudents.h"
#include "years/widgets/archivesparts.h"
#include "years/widgets/bringparts.h"
#include "years/yearstexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::years {
namespace {

void prepareClasses(QTableWidget *grid)
{
    grid::prepare(grid, {texts::kClassColumn}, {twips(2300)});
}

void prepareStudents(QTableWidget *grid)
{
    // The first column has no header and zero width, so its cell is carried in the grid without
    // being seen. The columns must stay in the order of the cells that studentCells() makes.
    grid::prepare(grid, {QString(), texts::kNumberColumn, texts::kNameColumn, texts::kSerialColumn},
                  {0, twips(600), twips(2000), twips(1000)});
}

// Turns each text into a row of its own, the shape showRows() takes: the classes A and B become
// the two rows {A} and {B}.
QList<QStringList> oneCellRows(const QStringList &texts)
{
    QList<QStringList> rows;
    for (const QString &text : texts)
        rows << QStringList{text};
    return rows;
}

// A grid under its caption and the label beside the caption.
QVBoxLayout *titled(const QString &title, QLabel *label, QTableWidget *grid, QWidget *parent)
{
    auto *head = new QHBoxLayout;
    head->addWidget(caption(title, parent));
    // The class grids pass no label, as only the student grids name the class they show.
    if (label)
        head->addWidget(label, 1);
    auto *column = new QVBoxLayout;
    column->addLayout(head);
    column->addWidget(grid, 1);
    return column;
}

} // namespace

StudentsBringTab::StudentsBringTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_source(nullptr)
    , m_target(nullptr)
    , m_show(namedButton(texts::kShowClassesOfBothYears, QStringLiteral("Command4"), this))
    , m_sourceClasses(listGrid(QStringLiteral("grd3"), this))
    , m_sourceStudents(listGrid(QStringLiteral("grd5"), this))
    , m_targetStudents(listGrid(QStringLiteral("grd6"), this))
    , m_targetClasses(listGrid(QStringLiteral("grd4"), this))
    , m_sourceClass(plainLabel(QString(), this, QStringLiteral("Label3")))
    , m_targetClass(plainLabel(QString(), this, QStringLiteral("Label4")))
    , m_list(kStudentSerialCell)
{
    setObjectName(QStringLiteral("Picture5"));
    markAsPanel(this);
    const BringHead head = bringHead(this, QStringLiteral("Combo2"), QStringLiteral("Label2"));
    m_source = head.source;
    m_target = head.target;
    QPushButton *confirmButton = namedButton(texts::kConfirmBring, QStringLiteral("Command3"), this);
    empty();

    // Right to left: source classes, source students, receiving students, receiving classes.
    auto *grids = new QHBoxLayout;
    grids->addLayout(titled(texts::kSourceYear, nullptr, m_sourceClasses, this), 2);
    grids->addLayout(titled(texts::kClassStudents, m_sourceClass, m_sourceStudents, this), 3);
    grids->addLayout(titled(texts::kClassStudents, m_targetClass, m_targetStudents, this), 3);
    grids->addLayout(titled(texts::kTargetYear, nullptr, m_targetClasses, this), 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_show);
    buttons->addStretch(1);
    buttons->addWidget(confirmButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head.layout);
    layout->addLayout(buttons);
    layout->addLayout(grids, 1);
    setTabOrderChain({m_source, m_show, m_sourceClasses, m_sourceStudents, m_targetStudents, m_targetClasses,
                      confirmButton});

    connect(m_source, &QComboBox::activated, this, &StudentsBringTab::empty);
    connect(m_show, &QPushButton::clicked, this, &StudentsBringTab::show);
    connect(confirmButton, &QPushButton::clicked, this, &StudentsBringTab::confirm);
    // Ties one handler to both the mouse click and the keyboard activation of a grid, so the four
    // grids behave alike.
    const auto onChoice = [this](QTableWidget *grid, void (StudentsBringTab::*handler)(int)) {
        grid::onCellClick(grid, [this, handler](int row, int) { (this->*handler)(row); });
        connect(grid, &QTableWidget::cellActivated, this, [this, handler](int row) { (this->*handler)(row); });
    };
    onChoice(m_sourceClasses, &StudentsBringTab::chooseSourceClass);
    onChoice(m_targetClasses, &StudentsBringTab::chooseTargetClass);
    onChoice(m_sourceStudents, &StudentsBringTab::pick);
    onChoice(m_targetStudents, &StudentsBringTab::takeBack);
}

void StudentsBringTab::empty()
{
    // Preparing the grids again goes with clearing m_sourceRows and m_list; a grid emptied alone
    // would leave records behind that a row number could still reach.
    for (QTableWidget *grid : {m_sourceClasses, m_targetClasses})
        prepareClasses(grid);
    for (QTableWidget *grid : {m_sourceStudents, m_targetStudents})
        prepareStudents(grid);
    m_sourceRows.clear();
    m_list.clear();
}

void StudentsBringTab::show()
{
    // The button stays off while the classes are read, so a second press cannot start another read
    // in the middle.
    m_show->setEnabled(false);
    prepareClasses(m_sourceClasses);
    prepareClasses(m_targetClasses);
    // The first list belongs to the source year and the second to the receiving year. When nothing
    // comes back, both class grids stay empty under their headers.
    if (const auto classes = showClasses(m_context, m_source->currentText(), m_target->text())) {
        showRows(m_sourceClasses, oneCellRows(classes->first));
        showRows(m_targetClasses, oneCellRows(classes->second));
    }
    m_show->setEnabled(true);
}

void StudentsBringTab::chooseSourceClass(int row)
{
    const QString cla = grid::text(m_sourceClasses, row, 0);
    const auto listed = sourceClassStudents(m_context, m_source->currentText(), cla);
    // Leaves before anything is changed, so the label, m_sourceRows and the grid go on describing
    // the class shown before.
    if (!listed)
        return;
    m_sourceClass->setText(cla);
    // Keeps the full records in the order of the grid rows, because pick() needs the record and
    // not only its visible cells.
    m_sourceRows = *listed;
    QList<QStringList> rows;
    for (const auto &student : m_sourceRows)
        rows << studentCells(student);
    prepareStudents(m_sourceStudents);
    showRows(m_sourceStudents, rows);
}

void StudentsBringTab::chooseTargetClass(int row)
{
    const QString cla = grid::text(m_targetClasses, row, 0);
    const auto listed = targetClassStudents(m_context, m_source->currentText(), m_target->text(), cla);
    if (!listed)
        return;
    // Written with showStoredText() and read back with storedText() in pick() and confirm(); the
    // two must be used as a pair, not mixed with the label's plain text.
    showStoredText(m_targetClass, cla);
    QList<QStringList> rows;
    for (const auto &student : *listed)
        rows << studentCells(student);
    // The list starts again from the students already in this class, so a change of receiving
    // class also replaces the contents of m_list.
    m_list.reset(rows);
    showTargetStudents();
}

void StudentsBringTab::pick(int row)
{
    // Guards the index into m_sourceRows, which is empty until a source class has been listed.
    if (row < 0 || row >= m_sourceRows.size())
        return;
    // The receiving class goes along with the record, and the grid is redrawn afterwards whether
    // or not the student was taken.
    pickStudent(m_context, storedText(m_targetClass), m_list, m_sourceRows.at(row));
    showTargetStudents();
}

void StudentsBringTab::takeBack(int row)
{
    // Redraws only when the row was really taken back.
    if (takeBackAsked(m_context, m_list, row))
        showTargetStudents();
}

void StudentsBringTab::confirm()
{
    // The receiving class comes from the label, so it is the class last listed successfully and
    // not merely the row highlighted in the grid.
    bringStudents(m_context, m_source->currentText(), m_target->text(), storedText(m_targetClass), m_list);
    showTargetStudents();
}

void StudentsBringTab::showTargetStudents()
{
    // Prepared anew before each filling, so rows from the earlier state of m_list do not remain.
    prepareStudents(m_targetStudents);
    showRows(m_targetStudents, cellsOf(m_list));
}

} // namespace qalvor::years
