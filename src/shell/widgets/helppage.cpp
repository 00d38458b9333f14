/*
 * Builds a page of two tabs: a description of the program, and a list of video lessons beside a
 * player. The constructor builds both tabs, and makeLessonsTab creates the player and its audio
 * output before makePlayerControls wires the buttons and sliders to them, an order those
 * connections need. A picked row goes to playTopic, which starts the video or shows a message when
 * the file is missing. The controls follow the player's own signals, so icon, slider and time stay
 * right whatever started or stopped it.
 */
#include "shell/widgets/helppage.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/skin.h"
#include "shell/helptopics.h"
#include "shell/shelltexts.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace qalvor::shell {
namespace {

QLabel *paragraph(const QString &text, int pointSize, bool bold)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QFrame *rule()
{
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("rule"));
    line->setFixedHeight(2);
    return line;
}

// Minutes and two-digit seconds, with part seconds dropped: 125000 ms is 125 s and gives "2:05".
// Minutes do not roll over into hours, so 3725000 ms gives "62:05".
QString timeText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

HelpPage::HelpPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("contact"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    applySkin(this, context);
    // The page's own rules are appended to the sheet it already has, since setting a sheet
    // replaces the former one. They select by object name, so the names given to the widgets below
    // must match.
    setStyleSheet(styleSheet()
                  + QStringLiteral("#contact QFrame#rule { background-color: #2e6b3f; }"
                                   "#contact QWidget#information QLabel { background: transparent; }"
                                   "#contact QLabel#title { color: #2e6b3f; }"
                                   "#contact QVideoWidget, #contact QWidget#screen { background-color: #000000; }"));

    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(makeInformationTab(), texts::kInformationTab);
    tabs->addTab(makeLessonsTab(), texts::kLessonsTab);
    tabs->setCurrentIndex(0);
    focusFirstBoxOnTabChange(tabs);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tabs);
}

HelpPage::~HelpPage()
{
    // The video stops with the page.
    if (m_player)
        m_player->stop();
}

QWidget *HelpPage::makeInformationTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("information"));
    auto *title = paragraph(QStringLiteral("Qalvor — برنامج تسيير المدارس الخاصة"), 18, true);
    title->setObjectName(QStringLiteral("title"));

    const QStringList texts = {
        QStringLiteral("يجمع البرنامج أعمال مكتب المدرسة في مكان واحد: الأقسام والمواد والجداول الزمنية، "
                       "والتلاميذ ونقاطهم وغياباتهم وكشوف نقاطهم، والأساتذة وسجلات حضورهم، والموظفين ورواتبهم."),
        QStringLiteral("ويسجل كل مبلغ يدخل الصندوق أو يخرج منه: مدفوعات التلاميذ بوصولات مرقمة، ومستحقات الأساتذة، "
                       "والمصروفات، وعمليات البنك، وحسابات الشركاء، ومنها يعد الدفتر اليومي وميزان المراجعة "
                       "والمركز المالي للمؤسسة."),
        QStringLiteral("لكل سنة دراسية قاعدة بيانات خاصة بها؛ وفي نهاية السنة تفتح سنة جديدة وتحفظ السابقة في الارشيف، "
                       "حيث يمكن عرضها واسترجاع بياناتها، إلى جانب النسخ الاحتياطي لجميع قواعد البيانات."),
        QStringLiteral("يدخل كل مستخدم باسمه وكلمة السر الخاصة به، ولا تفتح له إلا الصفحات التي تسمح بها صلاحياته."),
    };

    auto *column = new QVBoxLayout;
    column->setSpacing(14);
    column->addWidget(title);
    column->addWidget(rule());
    for (const QString &text : texts)
        column->addWidget(paragraph(text, 13, false));
    column->addWidget(rule());
    column->addWidget(paragraph(QStringLiteral("لتعلم طريقة القيام بكل عمل، اختر الدرس المناسب في تبويب "
                                               "«كيفية استعمال البرنامج»."),
                                12, true));

    auto *layout = new QHBoxLayout(tab);
    layout->setContentsMargins(24, 24, 24, 24);
    // The stretches are 1, 6 and 1, so the text keeps about three quarters of the width, centred.
    layout->addStretch(1);
    auto *middle = new QVBoxLayout;
    middle->addLayout(column);
    // Takes the spare height below the text, which keeps the paragraphs together at the top.
    middle->addStretch(1);
    layout->addLayout(middle, 6);
    layout->addStretch(1);
    return tab;
}

QWidget *HelpPage::makeLessonsTab()
{
    auto *tab = new QWidget;
    m_topics = new QListWidget;
    m_topics->setObjectName(QStringLiteral("List2"));
    m_topics->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row number is the topic number less one, so the list must keep the order of
    // helpTopics(); sorting would make a row play another lesson.
    m_topics->setSortingEnabled(false);
    QFont font = m_topics->font();
    font.setPointSize(12);
    font.setBold(true);
    m_topics->setFont(font);
    m_topics->setFixedWidth(300);
    m_topics->addItems(helpTopics());
    // No row is current at first, so no lesson looks chosen before the user picks one.
    m_topics->setCurrentRow(-1);
    // Rows count from 0 and topics from 1, so the first row plays topic 1.
    connect(m_topics, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { playTopic(m_topics->row(item) + 1); });
    // Activation brings in the keyboard: Enter on the current row plays it without a click.
    connect(m_topics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { playTopic(m_topics->row(item) + 1); });

    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("WindowsMediaPlayer1"));
    auto *video = new QVideoWidget;
    video->setObjectName(QStringLiteral("screen"));
    video->setAspectRatioMode(Qt::KeepAspectRatio);
    // The page owns the player and its audio output, not the tab, so both live as long as the
    // page. Both must exist before makePlayerControls() runs below, because it connects to them.
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    // Half volume, the same as the volume slider's starting value of 50; change the two together.
    m_audio->setVolume(0.5f);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(video);
    m_player->setLoops(1);
    m_player->setPlaybackRate(1.0);

    auto *screenLayout = new QVBoxLayout(screen);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    screenLayout->setSpacing(4);
    screenLayout->addWidget(video, 1);
    screenLayout->addWidget(makePlayerControls());

    auto *layout = new QHBoxLayout(tab);
    layout->setContentsMargins(8, 8, 8, 8);
    // Right to left: the list stands on the right, the player fills the rest.
    layout->addWidget(m_topics);
    layout->addWidget(screen, 1);
    return tab;
}

QWidget *HelpPage::makePlayerControls()
{
    auto *bar = new QWidget;
    // Media controls read left to right whatever the language.
    bar->setLayoutDirection(Qt::LeftToRight);
    auto *play = new QToolButton;
    play->setObjectName(QStringLiteral("play"));
    play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    auto *stop = new QToolButton;
    stop->setObjectName(QStringLiteral("stop"));
    stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    auto *position = new QSlider(Qt::Horizontal);
    position->setObjectName(QStringLiteral("position"));
    auto *elapsed = new QLabel(timeText(0));
    elapsed->setTextFormat(Qt::PlainText);
    auto *volumeIcon = new QLabel;
    volumeIcon->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16));
    auto *volume = new QSlider(Qt::Horizontal);
    volume->setObjectName(QStringLiteral("volume"));
    volume->setRange(0, 100);
    volume->setValue(50);
    volume->setFixedWidth(90);

    // One button for play and pause. It does nothing while no source is set, as before the first
    // lesson or after a missing file.
    connect(play, &QToolButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else if (!m_player->source().isEmpty())
            m_player->play();
    });
    connect(stop, &QToolButton::clicked, m_player, &QMediaPlayer::stop);
    // The icon follows the player's state and not the click, so it also turns back to the play
    // sign when a video ends or is stopped.
    connect(m_player, &QMediaPlayer::playbackStateChanged, play, [this, play](QMediaPlayer::PlaybackState state) {
        play->setIcon(style()->standardIcon(state == QMediaPlayer::PlayingState ? QStyle::SP_MediaPause
                                                                                : QStyle::SP_MediaPlay));
    });
    // The slider counts in milliseconds, so its value is the playing position without conversion.
    // The cast to int holds for anything shorter than about 24 days.
    connect(m_player, &QMediaPlayer::durationChanged, position, [position](qint64 ms) {
        position->setRange(0, int(ms));
    });
    connect(m_player, &QMediaPlayer::positionChanged, position, [position, elapsed](qint64 ms) {
        // While the user drags the handle, playback must not pull it back; the elapsed time still
        // runs on.
        if (!position->isSliderDown())
            position->setValue(int(ms));
        elapsed->setText(timeText(ms));
    });
    // sliderMoved comes from dragging and not from setValue, so the position updates above do not
    // make the player seek to where it already is.
    connect(position, &QSlider::sliderMoved, m_player, [this](int ms) { m_player->setPosition(ms); });
    // The slider's 0 to 100 becomes the 0.0 to 1.0 the audio output takes: 75 gives 0.75.
    connect(volume, &QSlider::valueChanged, m_audio, [this](int value) { m_audio->setVolume(value / 100.0f); });

    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(play);
    layout->addWidget(stop);
    layout->addWidget(position, 1);
    layout->addWidget(elapsed);
    layout->addSpacing(12);
    layout->addWidget(volumeIcon);
    layout->addWidget(volume);
    return bar;
}

void HelpPage::playTopic(int topic)
{
    // Out-of-range topics are ignored before a path is made; a row of -1 arrives here as 0 and
    // ends here too.
    if (topic < 1 || topic > helpTopics().size())
        return;
    const QString path = helpVideoPath(m_context, topic);
    // Stopped before the file is looked for, so the former lesson does not play on behind the
    // message about a missing one.
    m_player->stop();
    if (!QFileInfo::exists(path)) {
        // Without a source the play button stays idle, instead of starting the former lesson again
        // under the newly chosen topic.
        m_player->setSource(QUrl());
        m_context.prompter().message(missingVideoMessage(m_context, topic), Prompter::Icon::Information);
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

} // namespace qalvor::shell
