/*
 * Finds students by one criterion at a time and shows the one clicked in detail. A box that gets
 * text, or a changed date, clears the earlier results, empties the other boxes and runs search(),
 * which asks the storage with the first filled box, or with the date when all four are empty. A
 * click on a row takes the class and number out of the grid's cells and fetches that student for
 * the card. No result list is kept beside the grid, so the column order search() writes and
 * resultClicked() reads must stay the same.
 */
#include "students/widgets/generalsearchtab.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "students/studentsearch.h"
#include "students/studentstexts.h"
#include "platform/widgets/barcodelabel.h"
#include "students/widgets/searchtexts.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {
namespace {

namespace texts = students::texts;
namespace searchtexts = students::searchtexts;
using students::search::Field;

// Parallel to m_boxes and to the constructor's captions: reordering one alone would make a box
// search another field.
constexpr Field kFields[4] = {Field::Name, Field::Number, Field::Serial, Field::Phone};
// Widths of the result columns in pixels: number, class, name, serial.
const QList<int> kColumnWidths{67, 67, 233, 93};

} // namespace

// The member widgets start as children of the tab because the frames do not exist yet; the body
// moves each into its frame. The date already holds today when its signal is connected, so
// building the tab starts no search.
GeneralSearchTab::GeneralSearchTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_date(datePicker(QStringLiteral("DT4"), context.today(), this))
    , m_grid(new QTableWidget(this))
    , m_count(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label114")))
    , m_class(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label116")))
    , m_number(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label117")))
    , m_name(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label118")))
    , m_phone(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label119")))
    , m_photo(plainLabel(QString(), this, QStringLiteral("Image4")))
    , m_barcode(new BarcodeLabel(QStringLiteral("BarcodeX3"), this))
{
    // The search bar, right to left: each box with its caption at its right.
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Picture22"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *barLayout = new QHBoxLayout(bar);
    const QString captions[4] = {texts::kName, searchtexts::kNumberInClass, texts::kSerialHeader, texts::kPhone};
    // These only number the captions' object names: box 0 gets Label111(4), box 3 gets
    // Label111(0), and index 1 is left for the date's caption.
    const int captionIndexes[4] = {4, 3, 2, 0};
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QLineEdit(bar);
        m_boxes[i]->setObjectName(QStringLiteral("Text11(%1)").arg(i));
        barLayout->addWidget(plainLabel(captions[i], bar, QStringLiteral("Label111(%1)").arg(captionIndexes[i])));
        barLayout->addWidget(m_boxes[i], i == 0 ? 2 : 1);
        connect(m_boxes[i], &QLineEdit::textChanged, this, [this, i] { boxChanged(i); });
    }
    // A number in class has a few digits: its box gives its room to the others on a narrow screen.
    QLineEdit *numberBox = m_boxes[1];
    // With digits 8 pixels wide this gives 4 * 8 + 40 = 72 pixels.
    numberBox->setMinimumWidth(numberBox->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 40);
    barLayout->addWidget(plainLabel(texts::kEnrolmentDate, bar, QStringLiteral("Label111(1)")));
    m_date->setParent(bar);
    barLayout->addWidget(m_date);
    connect(m_date, &QDateEdit::dateChanged, this, &GeneralSearchTab::dateChanged);

    // The results: the grid at the right, the card at the left.
    auto *results = new QFrame(this);
    results->setObjectName(QStringLiteral("Picture21"));
    results->setFrameShape(QFrame::StyledPanel);
    m_grid->setParent(results);
    m_grid->setObjectName(QStringLiteral("grd10"));
    grid::prepare(m_grid, {QString(), QString(), QString(), QString()}, kColumnWidths);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { resultClicked(row); });

    auto *list = new QVBoxLayout;
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(plainLabel(searchtexts::kResults, results, QStringLiteral("Label113")));
    m_count->setParent(results);
    countRow->addWidget(m_count);
    countRow->addStretch(1);
    list->addLayout(countRow);
    list->addWidget(m_grid, 1);

    auto *card = new QFrame(results);
    card->setObjectName(QStringLiteral("Shape9"));
    card->setFrameShape(QFrame::Box);
    // A fixed width, so that a wider barcode does not push the grid.
    card->setFixedWidth(280);
    auto *cardLayout = new QGridLayout(card);
    m_photo->setParent(card);
    m_photo->setFixedSize(150, 180);
    m_photo->setAlignment(Qt::AlignCenter);
    m_photo->setFrameShape(QFrame::Panel);
    cardLayout->addWidget(m_photo, 0, 0, 1, 2, Qt::AlignHCenter);
    const std::pair<QString, QString> captionsOfCard[4] = {{texts::kClass, QStringLiteral("Label1021")},
                                                           {texts::kNumber, QStringLiteral("Label93")},
                                                           {texts::kName, QStringLiteral("Label94")},
                                                           {searchtexts::kCardPhone, QStringLiteral("Label89")}};
    QLabel *values[4] = {m_class, m_number, m_name, m_phone};
    // Rows 1 to 4, between the photograph in row 0 and the barcode in row 5; captionsOfCard and
    // values must list the same fields in the same order.
    for (int i = 0; i < 4; ++i) {
        cardLayout->addWidget(plainLabel(captionsOfCard[i].first, card, captionsOfCard[i].second), i + 1, 0);
        values[i]->setParent(card);
        // Against its caption at its right: a number would otherwise stand at the card's far edge.
        values[i]->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        cardLayout->addWidget(values[i], i + 1, 1);
    }
    m_barcode->setParent(card);
    m_barcode->setSerial(searchtexts::kNoBarcode);
    cardLayout->addWidget(m_barcode, 5, 0, 1, 2, Qt::AlignHCenter);
    cardLayout->setRowStretch(6, 1);

    auto *resultsLayout = new QHBoxLayout(results);
    resultsLayout->addLayout(list, 1);
    resultsLayout->addWidget(card);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(results, 1);
    setTabOrderChain({m_boxes[0], m_boxes[1], m_boxes[2], m_boxes[3], m_date, m_grid});
}

// Clearing a filled box raises textChanged, so this runs nested for that box; its text is empty by
// then, and the call ends at the early return. Typing a phone while the name box holds "Ali" thus
// gives one nested reset and a single search, by phone. A box emptied by the user clears the
// results without searching by date.
void GeneralSearchTab::boxChanged(int index)
{
    clearResults();
    clearCard();
    if (m_boxes[index]->text().isEmpty())
        return;
    // One box searches at a time; emptying another runs its own reset.
    for (int j = 0; j < 4; ++j) {
        if (j != index)
            m_boxes[j]->clear();
    }
    search();
}

// The boxes have to be empty before search(), since a filled box takes precedence over the date.
// Clearing one passes through boxChanged(), which clears the card and does not search.
void GeneralSearchTab::dateChanged()
{
    clearResults();
    m_photo->clear();
    for (QLineEdit *box : m_boxes)
        box->clear();
    search();
}

// Relies on the caller having cleared the grid: a failed read returns before touching it, so no
// rows of an earlier search stay beside the error message.
void GeneralSearchTab::search()
{
    QList<students::search::Result> found;
    try {
        YearDatabase &year = m_context.year();
        // The box that holds text searches; with all four empty, the date does.
        int box = 0;
        // Ends at 4 when no box is filled; testing box < 4 first keeps the index inside the array.
        while (box < 4 && m_boxes[box]->text().isEmpty())
            ++box;
        found = box < 4 ? students::search::byField(year, kFields[box], m_boxes[box]->text())
                        : students::search::byEnrolment(year, m_date->date());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    grid::prepare(m_grid, {texts::kNumber, texts::kClass, texts::kName, texts::kSerialHeader}, kColumnWidths);
    int row = 0;
    for (const auto &result : found) {
        const QString cells[4] = {result.num, result.cla, result.nom, result.ser};
        for (int column = 0; column < 4; ++column) {
            // The item() call below has no null check, so it relies on setText() having created
            // the cell's item.
            grid::setText(m_grid, row, column, cells[column]);
            if (column > 0)
                m_grid->item(row, column)->setTextAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        }
        ++row;
    }
    m_count->setText(QString::number(row));
}

void GeneralSearchTab::resultClicked(int row)
{
    showCard(grid::text(m_grid, row, 1), grid::text(m_grid, row, 0));
}

void GeneralSearchTab::clearResults()
{
    // The header row is emptied too; the next search writes it again.
    grid::prepare(m_grid, {QString(), QString(), QString(), QString()}, kColumnWidths);
}

// Also empties the result count, which stands above the grid and not on the card; search() writes
// it again.
void GeneralSearchTab::clearCard()
{
    for (QLabel *label : {m_count, m_class, m_number, m_name, m_phone})
        label->clear();
    m_barcode->setSerial(searchtexts::kNoBarcode);
    m_photo->clear();
}

// Reads the student anew by class and number, because the grid holds neither the phone nor the
// photograph. A failed read leaves the card as it was.
void GeneralSearchTab::showCard(const QString &cla, const QString &num)
{
    std::optional<students::search::Detail> detail;
    try {
        detail = students::search::studentByClassAndNumber(m_context.year(), cla, num);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    // Cleared before the new picture is tried, so a student without a readable one does not appear
    // with the photograph of the one before.
    m_photo->clear();
    if (!detail)
        return;
    // A class or a name with a number of several parts ("1-12") keeps it left to right beside the letters.
    m_class->setText(isolateNumbers(detail->cla));
    m_number->setText(detail->num);
    m_name->setText(isolateNumbers(detail->nom));
    m_barcode->setSerial(detail->ser);
    m_phone->setText(detail->tel);
    QPixmap picture;
    // Empty or undecodable bytes make loadFromData() return false, and the label stays blank. A
    // 300 x 400 picture is scaled by 0.45 to 135 x 180, the largest undistorted size within 150 x
    // 180.
    if (picture.loadFromData(detail->photo))
        m_photo->setPixmap(picture.scaled(m_photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace qalvor
