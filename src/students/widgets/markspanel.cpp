/*
 * Shows one student's marks, takes new marks by clicks on the grid, and produces ranks, report
 * cards and a results sheet. showStudent() keeps the opened class and name, empties the panel and
 * loads the marks; a load and a stored mark both end in showView(), which fills the grid and the
 * figures. The labels double as state: ranking, cards and export read the number, the average and
 * other texts back from them. The class and name labels carry text altered for display, so their
 * originals live in m_openedClass and m_openedName.
 */
#include "students/widgets/markspanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "students/annualcards.h"
#include "students/annualcardtexts.h"
#include "students/classranking.h"
#include "students/resultssheet.h"
#include "students/widgets/exportoutcome.h"
#include "students/markentry.h"
#include "students/marksview.h"
#include "students/markstexts.h"
#include "students/studentspagestate.h"
#include "students/studentstexts.h"
#include "students/widgets/coefficientpanel.h"
#include "students/widgets/markstabtexts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace students;
namespace captions = students::markstabtexts;

namespace {

// Column widths in twips: 600 but for the hidden column, the subject, the averages and the total.
QList<int> columnWidths()
{
    // The exceptions overwrite the common width, so a further column needs no entry here. The
    // width of 0 is what hides column 0.
    QList<int> widths(markscolumn::kCount, twips(600));
    widths[0] = 0;
    widths[markscolumn::kSubject] = twips(2300);
    widths[markscolumn::kTestsAverage] = twips(1000);
    widths[markscolumn::kSubjectAverage] = twips(1000);
    widths[markscolumn::kTotal] = twips(900);
    return widths;
}

QLabel *valueLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), parent, objectName);
    // Keeps room for the value while the label is still empty.
    label->setMinimumWidth(50);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    // Against its caption at its right: a number or a Latin text would otherwise stand at the label's
    // left end, beside the next caption.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

QLabel *wrappedLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent, objectName);
    label->setWordWrap(true);
    return label;
}

// A label that reports its clicks, for the appreciation that switches language.
class ClickFilter : public QObject {
public:
    // The label becomes the parent, so the filter is deleted with it and the caller need not keep
    // the pointer.
    ClickFilter(QLabel *label, std::function<void()> clicked)
        : QObject(label)
        , m_clicked(std::move(clicked))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A release of any mouse button counts. The event is then passed on, so the label still
        // handles it.
        if (event->type() == QEvent::MouseButtonRelease)
            m_clicked();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

// Members are created as children of the panel itself and moved into their frames once those
// exist.
MarksPanel::MarksPanel(AppContext &context, StudentsPageState &state, PageHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_hooks(std::move(hooks))
    , m_class(valueLabel(QStringLiteral("Label36"), this))
    , m_number(valueLabel(QStringLiteral("Label37"), this))
    , m_name(valueLabel(QStringLiteral("Label38"), this))
    , m_absence(valueLabel(QStringLiteral("Label73"), this))
    , m_classNumber(plainLabel(QString(), this, QStringLiteral("Label106")))
    , m_subjectCount(plainLabel(QString(), this, QStringLiteral("Label41")))
    , m_subjectsClassNumber(plainLabel(QString(), this, QStringLiteral("Label67")))
    , m_average(valueLabel(QStringLiteral("Label33"), this))
    , m_arabic(valueLabel(QStringLiteral("Label40"), this))
    , m_french(valueLabel(QStringLiteral("Label29"), this))
    , m_rank(valueLabel(QStringLiteral("Label42"), this))
    , m_rankButton(namedButton(captions::kRankCaption, QStringLiteral("Command21"), this))
    , m_cardButton(namedButton(students::annualcardtexts::kStudentCardButton, QStringLiteral("Command16"), this))
    , m_sheetButton(namedButton(captions::kResultsSheetButton, QStringLiteral("Command42"), this))
    , m_remark(textBox(QStringLiteral("Text17"), this))
    , m_grid(new QTableWidget(this))
    , m_table(new CoefficientPanel(context, this))
{
    // Figures the mark entry relies on, never shown.
    for (QLabel *hidden : {m_classNumber, m_subjectCount, m_subjectsClassNumber})
        hidden->hide();
    // Only one of the two appreciation labels shows at a time, Arabic at first; switchLanguage()
    // keeps it so.
    m_french->hide();
    m_arabic->setCursor(Qt::PointingHandCursor);
    m_french->setCursor(Qt::PointingHandCursor);
    new ClickFilter(m_arabic, [this] { switchLanguage(true); });
    new ClickFilter(m_french, [this] { switchLanguage(false); });

    QWidget *header = panel(QStringLiteral("Picture8"), this);
    auto *show = namedButton(captions::kShowResults, QStringLiteral("Command13"), header);
    auto *tableButton = namedButton(captions::kCoefficientButton, QStringLiteral("Command17"), header);
    auto *headerLayout = new QHBoxLayout(header);
    const QList<std::tuple<QString, QString, QLabel *>> student{
        {captions::kClassCaption, QStringLiteral("Label35"), m_class},
        {captions::kNumberCaption, QStringLiteral("Label34"), m_number},
        {captions::kNameCaption, QStringLiteral("Label31"), m_name},
        {captions::kAbsenceCaption, QStringLiteral("Label72"), m_absence}};
    for (const auto &[caption, name, value] : student) {
        value->setParent(header);
        headerLayout->addWidget(plainLabel(caption, header, name));
        // Of the four values only the name gets a share of the spare width.
        headerLayout->addWidget(value, value == m_name ? 1 : 0);
    }
    headerLayout->addStretch(1);
    headerLayout->addWidget(show);
    headerLayout->addWidget(tableButton);

    m_grid->setObjectName(QStringLiteral("grd1"));
    grid::prepare(m_grid, marksHeaders(), columnWidths());

    QWidget *results = panel(QStringLiteral("Picture9"), this);
    auto *resultsLayout = new QHBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    // The list type is spelled out because the members are of different widget classes, from which
    // no common element type could be deduced.
    for (QWidget *value :
         std::initializer_list<QWidget *>{m_average, m_arabic, m_french, m_rank, m_rankButton, m_remark})
        value->setParent(results);
    resultsLayout->addWidget(plainLabel(captions::kAverageCaption, results, QStringLiteral("Label32")));
    resultsLayout->addWidget(m_average);
    resultsLayout->addWidget(plainLabel(captions::kAppreciationCaption, results, QStringLiteral("Label39")));
    resultsLayout->addWidget(m_arabic);
    resultsLayout->addWidget(m_french);
    resultsLayout->addWidget(plainLabel(captions::kRankCaption, results, QStringLiteral("Label68")));
    resultsLayout->addWidget(m_rank);
    resultsLayout->addWidget(m_rankButton);
    resultsLayout->addWidget(m_remark, 1);

    // The annual report card with its options, all ticked at first.
    auto *cardLine = new QHBoxLayout;
    const QList<std::pair<QString, QString>> options{{students::annualcardtexts::kRankOption, QStringLiteral("Check2")},
                                                     {students::annualcardtexts::kAppreciationOption, QStringLiteral("Check3")},
                                                     {students::annualcardtexts::kDateOption, QStringLiteral("Check4")},
                                                     {students::annualcardtexts::kAbsencesOption, QStringLiteral("Check5")}};
    // printAnnualCard() passes these boxes by index, so the order rank, appreciation, date,
    // absences must stay.
    for (int i = 0; i < 4; ++i) {
        m_cardOptions[i] = new QCheckBox(options.at(i).first, this);
        m_cardOptions[i]->setObjectName(options.at(i).second);
        m_cardOptions[i]->setChecked(true);
        cardLine->addWidget(m_cardOptions[i]);
    }
    cardLine->addWidget(m_cardButton);
    m_semesterButtons = {namedButton(students::annualcardtexts::kFirstSemesterButton, QStringLiteral("Command35"), this),
                         namedButton(students::annualcardtexts::kSecondSemesterButton, QStringLiteral("Command37"), this)};
    for (int semester = 1; semester <= 2; ++semester) {
        QPushButton *button = m_semesterButtons.at(semester - 1);
        cardLine->addWidget(button);
        // Capturing semester by value lets each button keep its own number, 1 or 2, after the loop
        // has ended.
        connect(button, &QPushButton::clicked, this, [this, semester] { printAnnualCard(semester); });
    }
    cardLine->addWidget(m_sheetButton);
    cardLine->addStretch(1);

    // The weights under their caption line, then the rules of the computation. The rules under the
    // marks take the room of a few lines: the weights show, the rest scrolls. The scroll area takes its
    // panel while still empty, so that it does not measure the wrapped rules before they are shown.
    auto *rules = new QScrollArea(this);
    QWidget *explanation = panel(QStringLiteral("Picture10"), rules);
    rules->setWidget(explanation);
    std::array<QLabel *, 4> weights{};
    auto *weightLine = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        weights[i] = valueLabel(QStringLiteral("Label%1").arg(24 + i), explanation);
        weights[i]->setText(captions::kDefaultWeights[i]);
        weights[i]->setAlignment(Qt::AlignCenter);
        weightLine->addWidget(weights[i]);
    }
    weightLine->addStretch(1);
    m_table->setWeightLabels(weights);
    auto *explanationLayout = new QVBoxLayout(explanation);
    explanationLayout->setContentsMargins(0, 0, 0, 0);
    explanationLayout->setSpacing(2);
    explanationLayout->addWidget(plainLabel(captions::kExplanation4, explanation, QStringLiteral("Label63(4)")));
    explanationLayout->addLayout(weightLine);
    explanationLayout->addWidget(wrappedLabel(captions::kExplanation0, QStringLiteral("Label63(0)"), explanation));
    explanationLayout->addWidget(wrappedLabel(captions::kExplanation1, QStringLiteral("Label63(1)"), explanation));
    explanationLayout->addWidget(wrappedLabel(captions::kExplanation3, QStringLiteral("Label63(3)"), explanation));
    explanationLayout->addWidget(wrappedLabel(captions::kExplanation5, QStringLiteral("Label63(5)"), explanation));
    rules->setWidgetResizable(true);
    rules->setFrameShape(QFrame::NoFrame);
    rules->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rules->viewport()->setAutoFillBackground(false);
    explanation->setAutoFillBackground(false);
    // One text line with the layout's spacing of 2: a line spacing of 18 pixels gives 20, so the
    // area is 40 to 80 pixels high and scrolls beyond that.
    const int line = fontMetrics().lineSpacing() + explanationLayout->spacing();
    rules->setMinimumHeight(2 * line);
    rules->setMaximumHeight(4 * line);


    // The table panel, once shown, lies over the grid and the results until it is hidden again.
    auto *marks = new QVBoxLayout;
    marks->setSpacing(4);
    marks->addWidget(m_grid, 1);
    marks->addWidget(results);
    marks->addLayout(cardLine);
    marks->addWidget(rules);
    auto *body = new QGridLayout;
    body->addLayout(marks, 0, 0);
    // Sharing cell 0,0 with the marks makes this panel cover them; raise() in the button's handler
    // puts it on top.
    body->addWidget(m_table, 0, 0);
    m_table->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addLayout(body, 1);

    connect(show, &QPushButton::clicked, this, &MarksPanel::showResults);
    connect(m_rankButton, &QPushButton::clicked, this, &MarksPanel::rankStudent);
    connect(m_cardButton, &QPushButton::clicked, this, [this] { printAnnualCard(); });
    connect(m_sheetButton, &QPushButton::clicked, this, &MarksPanel::exportResults);
    connect(tableButton, &QPushButton::clicked, this, [this] {
        m_table->loadStored();
        m_table->show();
        m_table->raise();
    });
    connect(m_grid, &QTableWidget::cellClicked, this, &MarksPanel::cellClicked);
}

void MarksPanel::showEvent(QShowEvent *event)
{
    // Five subjects at least, the rules giving up their room first; measured once the page's style has
    // sized the header and the rows.
    constexpr int kShownSubjects = 5;
    // A header of 30 pixels, rows of 25, a scroll bar of 15 and a frame of 1 give 30 + 5 * 25 + 15
    // + 2 = 172.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height()
                             + kShownSubjects * m_grid->verticalHeader()->defaultSectionSize()
                             + m_grid->horizontalScrollBar()->sizeHint().height() + 2 * m_grid->frameWidth());
    QWidget::showEvent(event);
}

// closeStudent() drops the previous figures before the read, so a failure cannot leave them under
// the new name. The class and number must be set before showResults(), which looks the marks up
// with them.
void MarksPanel::showStudent(const QString &cla, const QString &num, const QString &nom)
{
    m_openedClass = cla;
    m_openedName = nom;
    // A class or a name with a number of several parts ("1-3") keeps it left to right beside the letters.
    m_class->setText(isolateNumbers(cla));
    // Shown unaltered, unlike the class and name, because the lookups read the number back from
    // this label.
    m_number->setText(num);
    m_name->setText(isolateNumbers(nom));
    closeStudent();
    showResults();
}

// Neither closeStudent() nor showView() touches this value; exportResults() reads it back from the
// label.
void MarksPanel::showAbsenceHours(const QString &hours)
{
    m_absence->setText(hours);
}

// Leaves the class, number and name alone, since showStudent() has already set them when it calls
// this. The reset flag and row count tell checkMarkCell() that no results are loaded.
void MarksPanel::closeStudent()
{
    m_grid->setRowCount(0);
    m_gridFilled = false;
    m_subjectRows = 0;
    for (QLabel *label : {m_average, m_arabic, m_french, m_rank})
        label->clear();
    m_remark->clear();
}

// Also the handler of the show button, which reloads the student already open. After a failed read
// the default-built view is still shown, so the grid does not keep the old rows.
void MarksPanel::showResults()
{
    m_grid->setRowCount(0);
    m_table->loadStored();
    MarksView view;
    try {
        view = showMarks(m_context.year(), m_openedClass, m_number->text());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
    }
    showView(view);
    // Set even when there are no subject rows; checkMarkCell() gets their count separately.
    m_gridFilled = true;
}

void MarksPanel::fitHeaders()
{
    // A header never shows clipped: a column is at least as wide as its header needs in the page's font.
    const QFontMetrics metrics(m_grid->horizontalHeader()->font());
    const QList<int> widths = columnWidths();
    // Column 0 has to stay out of this loop, or the margin of 24 would make it visible; kTotal
    // keeps its fixed width. A header text of 60 pixels gives its column at least 84.
    for (int column = markscolumn::kSubject; column < markscolumn::kTotal; ++column) {
        const QString header = m_grid->horizontalHeaderItem(column)->text();
        m_grid->setColumnWidth(column, qMax(widths.at(column), metrics.horizontalAdvance(header) + 24));
    }
}

// An absent optional value leaves its label or box as it stands, so a view without a remark does
// not wipe the one on screen.
void MarksPanel::showView(const MarksView &view)
{
    fitHeaders();
    if (view.classNumber)
        m_classNumber->setText(*view.classNumber);
    if (view.subjectCount)
        m_subjectCount->setText(*view.subjectCount);
    if (view.classNumberOfSubjects)
        m_subjectsClassNumber->setText(*view.classNumberOfSubjects);
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(int(view.rows.size()));
    for (int row = 0; row < view.rows.size(); ++row) {
        for (int column = 0; column < markscolumn::kCount; ++column)
            grid::setText(m_grid, row, column, view.rows.at(row).cell(column));
    }
    m_grid->setUpdatesEnabled(true);
    // cellClicked() judges clicks by this count, so it has to follow the grid at every refill.
    m_subjectRows = int(view.rows.size());
    m_average->setText(view.general.average);
    m_arabic->setText(view.general.appreciation.arabic);
    m_french->setText(view.general.appreciation.french);
    // A rank on screen belongs to the earlier figures; it stays blank until rankStudent() or
    // printAnnualCard() sets it.
    m_rank->clear();
    if (view.remark)
        m_remark->setText(*view.remark);
}

// checkMarkCell() decides whether the cell takes a mark, the prompter asks for it and
// applyMarkEntry() handles the answer. The cell is never written directly: after a stored mark the
// whole view is shown anew, so the computed figures change with it.
void MarksPanel::cellClicked(int row, int column)
{
    // The grid's header is its own row, so the first subject is row 1 of the click.
    const MarkCellCheck check = checkMarkCell(
        {m_hooks.serialBox(), m_openedClass, m_gridFilled, m_subjectRows, row + 1, column});
    if (check.action == MarkCellCheck::Action::Refuse) {
        m_context.prompter().error(check.message);
        if (check.focusSerial)
            m_hooks.focusSerial();
        return;
    }
    if (check.action != MarkCellCheck::Action::Ask)
        return;
    const QString subject = grid::text(m_grid, row, markscolumn::kSubject);
    const auto answer = m_context.prompter().inputNumber(markPromptTitle(column, subject), markstexts::kMarkPrompt, QString());
    // The class and name come from the kept originals, not from the labels. The serial is the
    // opened student's, while the check above used the one in the serial box.
    const OpenedStudent student{m_openedClass,        m_number->text(),         m_openedName,
                                m_state.openedSerial, m_hooks.nationalNumber(), m_remark->text()};
    // A cancelled prompt is not stopped here: it goes on as an empty text, for applyMarkEntry() to
    // deal with.
    const MarkEntryResult result = applyMarkEntry(m_context, {student, subject, column, answer.value_or(QString())});
    if (!result.message.isEmpty())
        m_context.prompter().error(result.message);
    if (result.outcome == MarkEntryResult::Outcome::Stored)
        showView(result.view);
}

// showView() fills both labels together, so switching only changes which one is visible.
void MarksPanel::switchLanguage(bool french)
{
    m_arabic->setVisible(!french);
    m_french->setVisible(french);
}

// Ranks the whole class and then picks the opened student's rank by number. The button is disabled
// meanwhile, and it and the label come back after an error message too.
void MarksPanel::rankStudent()
{
    // The rank label stays hidden while the class's ranks are rewritten.
    m_rankButton->setEnabled(false);
    m_rank->hide();
    const students::RankingResult result = students::rankStudentClass(m_context, m_openedClass, m_average->text());
    // After an error, or when the number is not among those ranked, the label keeps its earlier
    // text.
    if (!result.message.isEmpty())
        m_context.prompter().error(result.message);
    else if (const auto rank = students::rankOf(result.ranked, m_number->text()))
        m_rank->setText(*rank);
    m_rank->show();
    m_rankButton->setEnabled(true);
}

} // namespace qalvor

namespace qalvor {

// Serves the annual card and both semester cards. Until fillAnnualCards() reports its figures as
// stored, nothing on the panel changes and no card is opened.
void MarksPanel::printAnnualCard(int semester)
{
    // closeStudent() empties the average, so this also stops a card when no results are loaded.
    if (m_average->text().isEmpty()) {
        m_context.prompter().error(students::annualcardtexts::kCardNoAverage);
        return;
    }
    const students::AnnualRequest request{
        m_openedClass,
        m_classNumber->text(),
        {m_cardOptions[0]->isChecked(), m_cardOptions[1]->isChecked(), m_cardOptions[2]->isChecked(),
         m_cardOptions[3]->isChecked()},
        m_context.today(),
        students::OpenedCardStudent{m_number->text(), m_openedName, m_state.openedSerial},
        semester};
    const students::AnnualResult result = students::fillAnnualCards(m_context, request);
    if (!result.stored) {
        m_context.prompter().error(result.message);
        return;
    }
    // An empty average is shown as "0", so the next card passes the test for an empty average
    // above.
    const QString average = result.openedFigures.average;
    m_average->setText(average.isEmpty() ? QStringLiteral("0") : average);
    m_arabic->setText(result.openedFigures.appreciation.arabic);
    m_french->setText(result.openedFigures.appreciation.french);
    // Without the rank option the label keeps the rank it had.
    if (request.options.rank)
        m_rank->setText(result.openedRank);
    // toInt() gives 0 when the hidden label is empty or holds no number.
    students::openAnnualCards(m_context, m_subjectCount->text().toInt(), request, result);
}

// Exports what the panel holds, without reading the storage again. The Arabic appreciation is
// taken even while the French one is showing.
void MarksPanel::exportResults()
{
    students::ResultsSheet sheet{m_arabic->text(), m_average->text(), m_rank->text(), m_absence->text(),
                                 m_openedName,    m_number->text(),   m_openedClass,   m_hooks.serialBox(),
                                 {}};
    QStringList header;
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        const QTableWidgetItem *item = m_grid->horizontalHeaderItem(column);
        header << (item ? item->text() : QString());
    }
    // The header goes in as the first row, so 8 subjects make 9 rows in sheet.grid.
    sheet.grid << header;
    // The hidden column is exported too, which keeps the cells under their headers.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_grid->columnCount(); ++column)
            cells << grid::text(m_grid, row, column);
        sheet.grid << cells;
    }
    m_sheetButton->setEnabled(false);
    const QString path = m_context.path(students::kResultsSheetFile);
    // Both calls need the same path, since a written workbook is opened from there.
    students::showExportOutcome(m_context, students::writeResultsSheet(path, sheet), path);
    m_sheetButton->setEnabled(true);
}

} // namespace qalvor
