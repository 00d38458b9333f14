/*
 * Shows the denial text in a small window that slides over its parent and then removes itself.
 * BannerSteps holds the state of the run: position, text visibility, next wait and whether it is
 * closed. start() resets that state and arms the single-shot timer; each timeout calls step(),
 * which advances it, places the banner and arms the timer again until the run closes.
 */
#include "shell/widgets/denialbanner.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/scaledtimer.h"
#include "platform/widgets/skin.h"
#include "shell/navigation.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace qalvor::shell {
namespace {

constexpr int kWidth = twips(13065);
constexpr int kHeight = twips(1110);
constexpr int kRestLeft = 800;

} // namespace

DenialBanner::DenialBanner(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_text(new QLabel(navigation::denialText()))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("message"));
    setAttribute(Qt::WA_StyledBackground);
    // A frameless tool window over the main window: it stays above every page, the help page's video
    // window included, and never takes the focus from the page.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    applySkin(this, context);
    // Added to the sheet already there, because setStyleSheet replaces the widget's whole sheet.
    setStyleSheet(styleSheet()
                  + QStringLiteral("#message { background-color: #1f2a24; border: 2px solid #4f9f63; border-radius: 10px; }"
                                   "#message QFrame#box { background-color: #000000; border-radius: 6px; }"
                                   "#message QLabel#Label1 { color: #ffffff; background: transparent; }"));

    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("box"));
    m_text->setObjectName(QStringLiteral("Label1"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    QFont font = m_text->font();
    font.setPointSize(20);
    font.setBold(true);
    m_text->setFont(font);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(8, 4, 8, 4);
    boxLayout->addWidget(m_text);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(box);

    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &DenialBanner::step);
    hide();
}

void DenialBanner::start()
{
    m_steps = BannerSteps();
    m_text->setVisible(m_steps.textVisible());
    place();
    show();
    raise();
    startScaled(m_timer, m_context, m_steps.intervalMs());
}

void DenialBanner::step()
{
    if (m_steps.closed())
        return;
    m_steps.step();
    if (m_steps.closed()) {
        m_timer->stop();
        hide();
        // Deletion waits for the event loop, as this runs inside the timeout of the banner's own
        // timer. A closed banner can't be started again.
        deleteLater();
        return;
    }
    m_text->setVisible(m_steps.textVisible());
    place();
    startScaled(m_timer, m_context, m_steps.intervalMs());
}

void DenialBanner::place()
{
    const QWidget *area = parentWidget();
    if (!area)
        return;
    // In an area 150 wide qMax picks 200 and restX becomes -25, so the banner overhangs both
    // sides.
    const int width = qMin(kWidth, qMax(200, area->width() - 40));
    const int restX = (area->width() - width) / 2;
    // The entry runs from the right edge of the page area to the centred resting place.
    const double travelled = double(m_steps.left() - kRestLeft) / double(BannerSteps::kStartLeft - kRestLeft);
    // travelled is 1 at kStartLeft, which leaves one pixel column inside the right edge, and 0 at
    // kRestLeft, where x equals restX.
    const int x = restX + qRound(travelled * (area->width() - 1 - restX));
    const int y = qMax(10, (area->height() - kHeight) * 2 / 5);
    // The banner is a window of its own, so its geometry is in screen coordinates.
    setGeometry(QRect(area->mapToGlobal(QPoint(x, y)), QSize(width, kHeight)));
    // Only the part over the page area shows, as if the area clipped it.
    const QRect visible = QRect(x, y, width, kHeight).intersected(area->rect()).translated(-x, -y);
    // Qt takes an empty region as no mask at all, which would show the whole banner; one pixel is
    // left instead.
    setMask(visible.isEmpty() ? QRegion(0, 0, 1, 1) : QRegion(visible));
}

} // namespace qalvor::shell
