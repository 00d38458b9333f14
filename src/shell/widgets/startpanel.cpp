/*
 * Shows the start panel, where the working year's records are counted before the user may enter
 * the program. The constructor reads the year list, starts a count on a second thread and sets a
 * delay timer; countRecords runs once both the delay and the thread are over, then opens the
 * buttons or refuses. A click on the enter button checks the year list again, asks for the main
 * window and runs the progress bar. When the bar is full, the entered signal hands over to the
 * shell.
 */
#include "shell/widgets/startpanel.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yearfiles.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/scaledtimer.h"
#include "platform/widgets/skin.h"
#include "shell/countwording.h"
#include "shell/shelltexts.h"
#include "shell/tips.h"
#include "shell/yearchoice.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace qalvor::shell {

// The rows of a year counted on a thread of its own; `total` is read only once the thread finished.
struct StartPanel::BackgroundCount {
    // The year the thread was started for; countRecords compares it with the chosen year before
    // using the total.
    QString year;
    QThread *thread = nullptr;
    std::optional<qint64> total;
};

namespace {

constexpr int kCountDelayMs = 500;
// The bar gains 10 of 100 at each tick, so a full run takes ten ticks, nominally 500 ms.
constexpr int kProgressMs = 50;

// The colour comes from the panel's style sheet, which finds the label by this object name; a
// renamed label loses its own rule. The label has no parent until a layout takes it in.
QLabel *whiteLabel(const QString &text, const char *name, double pointSize, Qt::Alignment alignment)
{
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The panel's picture: the program's name on a green band.
class Emblem : public QWidget {
public:
    Emblem()
    {
        setObjectName(QStringLiteral("Picture3"));
        setFixedHeight(62);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // One pixel is kept free on each side, so the smoothed edge of the band is not cut off by
        // the widget's border.
        const QRectF band = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient gradient(band.topLeft(), band.topRight());
        gradient.setColorAt(0, QColor(0x1f, 0x4d, 0x2c));
        gradient.setColorAt(1, QColor(0x4f, 0x9f, 0x63));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(band, 10, 10);
        QFont title = font();
        title.setPointSize(22);
        title.setBold(true);
        painter.setFont(title);
        painter.setPen(Qt::white);
        // AlignAbsolute keeps the name on the left and the subtitle on the right even when the
        // layout direction is right to left.
        painter.drawText(band.adjusted(18, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute,
                         QStringLiteral("Qalvor"));
        QFont subtitle = font();
        subtitle.setPointSize(11);
        subtitle.setBold(true);
        painter.setFont(subtitle);
        painter.setPen(QColor(0xe3, 0xf0, 0xe5));
        painter.drawText(band.adjusted(18, 0, -18, 0), Qt::AlignVCenter | Qt::AlignRight | Qt::AlignAbsolute,
                         texts::kProgramTitle);
    }
};

} // namespace

StartPanel::StartPanel(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_tip(whiteLabel(texts::kSchoolYear, "Label4", 11.25, Qt::AlignCenter))
    , m_year(whiteLabel(QString(), "Label1", 11.25, Qt::AlignCenter))
    , m_number(whiteLabel(QString(), "Label6", 11.25, Qt::AlignCenter))
    , m_noun(whiteLabel(countNounAtStart(), "Label7", 11.25, Qt::AlignCenter))
    , m_years(new QComboBox)
    , m_enter(new QPushButton(texts::kEnterProgram))
    , m_exit(new QPushButton(texts::kExit))
    , m_progress(new QProgressBar)
    , m_countTimer(new QTimer(this))
    , m_progressTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("start"));
    setWindowTitle(QStringLiteral("Qalvor"));
    setAttribute(Qt::WA_StyledBackground);
    m_countTimer->setSingleShot(true);
    // A coarse clock may ring up to 25 ms either side of the 500 ms the buttons wait.
    m_countTimer->setTimerType(Qt::PreciseTimer);
    connect(m_countTimer, &QTimer::timeout, this, &StartPanel::countDue);
    connect(m_progressTimer, &QTimer::timeout, this, &StartPanel::progressStep);

    // Load, step 1: the skin, then the panel's own black face over it.
    applySkin(this, context);
    // The new rules are appended to the sheet already set, since setStyleSheet replaces the old
    // one; coming last, they also win over skin rules of equal weight.
    setStyleSheet(styleSheet()
                  + QStringLiteral("#start { background-color: #000000; }"
                                   "#start QLabel, #start QWidget#Picture3 { color: #ffffff; background: transparent; }"
                                   "#start QLabel#Label4 { color: #ff8000; }"
                                   "#start QFrame#Picture2, #start QFrame#Shape1 { background: transparent;"
                                   "  border: 2px solid #ffffff; border-radius: 14px; }"
                                   "#start QPushButton#Command2 { background-color: #7a1f1f; border-color: #5c1616; }"
                                   "#start QPushButton#Command2:hover { background-color: #962828; }"
                                   "#start QProgressBar { background-color: #1b1b1b; border-color: #4f9f63; }"));
    m_enter->setObjectName(QStringLiteral("Command1"));
    QFont enterFont = m_enter->font();
    enterFont.setPointSize(18);
    enterFont.setBold(true);
    m_enter->setFont(enterFont);
    m_enter->setMinimumHeight(46);
    m_exit->setObjectName(QStringLiteral("Command2"));
    QFont exitFont = m_exit->font();
    exitFont.setPointSize(12);
    exitFont.setBold(true);
    m_exit->setFont(exitFont);
    m_exit->setFixedWidth(90);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // As tall as the button beside it, by the row's layout: measuring the button here would load
    // the fonts before the count's clock starts.
    m_progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_years->setObjectName(QStringLiteral("Combo4"));
    m_years->hide();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(new Emblem);
    layout->addWidget(makeTipBox(), 1);
    layout->addWidget(makeRecordLine());
    layout->addWidget(m_enter);
    layout->addLayout(bottom);
    layout->addWidget(m_years);
    setFixedSize(540, 440); // about 7815 x 6510 twips

    connect(m_enter, &QPushButton::clicked, this, &StartPanel::enter);
    makeDefaultButton(m_enter);
    connect(m_exit, &QPushButton::clicked, this, &StartPanel::exitRequested);

    // Load, step 2: the tip of the day.
    showTips();

    // Load, step 3: the live years, the year in use selected.
    const YearListReading reading = readYearChoice(context.folder());
    // Kept rather than shown here: countRecords reports it once the delay is over, when the panel
    // can already be on screen.
    m_problem = reading.problem;
    {
        const QSignalBlocker blocker(m_years);
        m_years->clear();
        m_years->addItems(reading.choice.years);
        // A year in use that is missing from the list gives index -1, which leaves nothing
        // selected and the current text empty.
        m_years->setCurrentIndex(reading.choice.years.indexOf(reading.choice.inUse));
    }

    // Load, steps 4 and 5: both buttons wait for the count, which comes 500 ms later.
    m_enter->setEnabled(false);
    m_exit->setEnabled(false);
    if (m_problem.isEmpty() && !reading.choice.inUse.isEmpty())
        startCounting(reading.choice.inUse);
    // The timer starts even when no count does, because countRecords is also what reports a
    // problem and gives the exit button back.
    startScaled(m_countTimer, context, kCountDelayMs);
}

StartPanel::~StartPanel()
{
    // The thread writes into m_count and is a child of the panel, so both must outlive its run.
    // Closing the panel during a long count therefore blocks until the count ends.
    if (m_count)
        m_count->thread->wait();
}

// The path is worked out here, so the thread touches neither the context nor the panel, only its
// own copy of the path and the count's total. The finished signal reaches the panel through its
// event loop, on the panel's own thread.
void StartPanel::startCounting(const QString &year)
{
    m_count = std::make_unique<BackgroundCount>();
    m_count->year = year;
    const QString file = yearfiles::yearDatabase(m_context.folder(), year);
    BackgroundCount *count = m_count.get();
    m_count->thread = QThread::create([file, count] { count->total = countYearFileAsItStands(file); });
    m_count->thread->setParent(this);
    connect(m_count->thread, &QThread::finished, this, &StartPanel::countArrived);
    m_count->thread->start(QThread::LowPriority);
}

// The delay is over. If the thread is still counting, the flag leaves the rest to countArrived, so
// the panel stays responsive instead of waiting here.
void StartPanel::countDue()
{
    if (m_count && !m_count->thread->isFinished()) {
        m_countDue = true;
        return;
    }
    countRecords();
}

// A count that ends before the delay does nothing here; countDue then finds the thread finished
// and goes on itself.
void StartPanel::countArrived()
{
    if (m_countDue)
        countRecords();
}

QWidget *StartPanel::makeTipBox()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("Picture2"));
    auto *heading = whiteLabel(texts::kTipOfTheDay, "Label3", 15.75, Qt::AlignCenter);
    // Starts from the label's own font, so the heading stays bold; the families are tried in
    // order, and 17 points replaces the 15.75 given above.
    heading->setFont([&] {
        QFont font = heading->font();
        font.setFamilies({QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic")});
        font.setPointSizeF(17);
        return font;
    }());
    m_tip->setWordWrap(true);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 6, 14, 12);
    layout->addWidget(heading);
    layout->addWidget(m_tip, 1);
    return box;
}

QWidget *StartPanel::makeRecordLine()
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("Shape1"));
    auto *intro = whiteLabel(texts::kRecordsIntro, "Label5", 11.25,
                             Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(14, 6, 14, 6);
    layout->setSpacing(6);
    // Read right to left: the sentence, the year, the number, the noun.
    layout->addStretch(1);
    layout->addWidget(intro);
    layout->addWidget(m_year);
    layout->addWidget(m_number);
    layout->addWidget(m_noun);
    layout->addStretch(1);
    return frame;
}

// With tips turned off, or a tip list that is empty, the label keeps the text the constructor gave
// it; only a list that can't be loaded brings up the missing-tips text.
void StartPanel::showTips()
{
    if (!showTipsAtStartup())
        return;
    const std::optional<QStringList> tips = loadTips(m_context.path(yearfiles::kTips));
    if (!tips) {
        m_tip->setText(missingTipsText());
        return;
    }
    if (tips->isEmpty())
        return;
    // The pick counts from 1, hence the step back by one: a pick of 3 shows the entry at index 2.
    const int k = pickTip(int(tips->size()), QRandomGenerator::global()->generateDouble());
    m_tip->setText(tips->at(k - 1));
}

void StartPanel::countRecords()
{
    m_countTimer->stop();
    m_countDue = false;
    if (!m_problem.isEmpty()) {
        refuse(m_problem);
        return;
    }
    const QString year = m_years->currentText();
    if (!year.isEmpty())
        m_year->setText(year);
    // The rows counted away from this thread serve when they are the chosen year's.
    std::optional<qint64> counted;
    // The years differ when the year in use was not in the list: the selection is then empty, and
    // the thread's total must not pass for it.
    if (m_count && m_count->year == year) {
        // Normally returns at once; it guarantees that the thread's write to the total is complete
        // before it is read.
        m_count->thread->wait();
        counted = m_count->total;
    }
    const YearCount count = countWorkingYear(m_context, year, counted);
    if (!count.problem.isEmpty()) {
        refuse(count.problem);
        return;
    }
    const CountWording wording = countWording(count.total);
    m_number->setText(wording.number);
    m_noun->setText(wording.noun);
    m_enter->setEnabled(true);
    m_exit->setEnabled(true);
    // Enter goes straight in.
    m_enter->setFocus();
}

void StartPanel::refuse(const QString &problem)
{
    // Without a year to work on only the way out stays open.
    m_enter->setEnabled(false);
    m_exit->setEnabled(true);
    m_context.prompter().error(problem);
}

// The year list is read again at the click, both to notice that it no longer opens and to get the
// rows that tell the year's kind.
void StartPanel::enter()
{
    const QString year = m_years->currentText();
    if (year.isEmpty()) {
        m_context.prompter().error(texts::kChooseYear);
        return;
    }
    m_context.session().setStartYear(year);
    m_year->setText(year);
    const YearListReading reading = readYearChoice(m_context.folder());
    if (!reading.opened) {
        refuse(reading.problem);
        return;
    }
    // The shell builds the main window within this call, so its status bar is already connected
    // when the kind of year is set next.
    emit mainWindowNeeded();
    if (const std::optional<QString> kind = yearKind(reading.rows, year))
        m_context.session().setPanel(Session::YearKind, *kind);
    // Both buttons stay off while the bar runs, so a second click can't restart the run or leave
    // in the middle of it.
    m_enter->setEnabled(false);
    m_exit->setEnabled(false);
    m_progress->setValue(0);
    startScaled(m_progressTimer, m_context, kProgressMs);
}

void StartPanel::progressStep()
{
    m_progress->setValue(qMin(m_progress->maximum(), m_progress->value() + 10));
    // At 90 the run goes on; the next tick reaches 100 and ends it.
    if (m_progress->value() <= 90)
        return;
    // Stopped before the signal, as a repeating timer would otherwise announce the entry again
    // while the panel waits to be deleted. The year goes into its panel first, so the main window
    // appears with it in place.
    m_progressTimer->stop();
    m_context.session().setPanel(Session::Year, m_years->currentText());
    emit entered();
}

} // namespace qalvor::shell
