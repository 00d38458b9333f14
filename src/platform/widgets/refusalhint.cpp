#include "platform/widgets/refusalhint.h"

#include "core/displaytext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace qalvor {
namespace {

constexpr int kShownMilliseconds = 4000;
constexpr int kWidest = 360;

// A note standing as a window of its own (see placeFor) goes when the window of its box does.
class HideWithWindow : public QObject {
public:
    explicit HideWithWindow(QLabel *hint)
        : QObject(hint)
        , m_hint(hint)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_hint->hide();
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_hint;
};

// The window's note, made the first time it is needed. A child of the window rather than a tooltip:
// a tooltip goes at the next key, so a refusal in the middle of quick typing would never be read.
QLabel *hintOf(QWidget *window)
{
    if (auto *hint = window->findChild<QLabel *>(kRefusalHintName, Qt::FindDirectChildrenOnly))
        return hint;
    auto *hint = new QLabel(window);
    hint->setObjectName(kRefusalHintName);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setMargin(4);
    hint->setFrameShape(QFrame::Box);
    hint->setStyleSheet(QStringLiteral("QLabel { background: #fff4d6; color: #7a1f00; border: 1px solid #c8552b; }"));
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *timer = new QTimer(hint);
    timer->setObjectName(QStringLiteral("hideTimer"));
    timer->setSingleShot(true);
    timer->setInterval(kShownMilliseconds);
    QObject::connect(timer, &QTimer::timeout, hint, &QWidget::hide);
    window->installEventFilter(new HideWithWindow(hint));
    return hint;
}

// Where the window shows its controls (`texts` false) or its captions and fields (`texts` true) inside
// `area`, in the window's coordinates, each with a small margin around it.
QList<QRect> shownRects(QWidget *window, const QLabel *hint, bool texts, const QRect &area)
{
    QList<QRect> rects;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget == hint || !widget->isVisible())
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
            || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
            || qobject_cast<QTextEdit *>(widget) || qobject_cast<QTabBar *>(widget)
            || qobject_cast<QAbstractSlider *>(widget) || qobject_cast<QProgressBar *>(widget);
        // A framed label is a field that shows a value, empty or not.
        const bool text = label && (!label->text().isEmpty() || !label->pixmap().isNull() || label->frameShape() != QFrame::NoFrame);
        const QRect shown = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).adjusted(-2, -2, 2, 2);
        if ((texts ? text : control) && shown.intersects(area))
            rects << shown;
    }
    return rects;
}

// The note's size when it is laid out `width` wide.
QSize laidOut(const QLabel *hint, int width)
{
    return {width, hint->heightForWidth(width)};
}

bool meetsAny(const QRect &place, const QList<QRect> &rects)
{
    return std::any_of(rects.begin(), rects.end(), [&place](const QRect &r) { return r.intersects(place); });
}

// How far the place stands from the box: the gaps across and down between them.
int distance(const QRect &place, const QRect &box)
{
    const int across = std::max({0, box.left() - place.right(), place.left() - box.right()});
    const int down = std::max({0, box.top() - place.bottom(), place.top() - box.bottom()});
    return across + down;
}

// Where the note stands: in the window's coordinates, or on the screen when it stands outside the window.
struct Place {
    QRect rect;
    bool outside = false;
};

// Just outside the box's window, under it where the screen has room, else over it, in line with the box:
// the note of a window too small to hold it beside its box.
QRect outsidePlace(QWidget *box, const QSize &size)
{
    const QRect frame = box->window()->frameGeometry();
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect screen = box->screen()->availableGeometry();
    int x = box->isRightToLeft() ? boxOnScreen.right() + 1 - size.width() : boxOnScreen.left();
    x = qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - size.width()));
    int y = frame.bottom() + 4;
    if (y + size.height() > screen.bottom() + 1)
        y = qMax(screen.top(), frame.top() - size.height() - 4);
    return {QPoint(x, y), size};
}

// Where the note hides no control: the place nearest the box, at most kReach away, inside the window,
// that covers no control (a caption counts against a place, as far as kCaptionCost); the note on one
// line where that fits, else wrapped. Where no place is free it stands under the box, as far as the
// window lets it; in a window too small for that (an input box), outside the window, so that it never
// hides what is typed.
Place placeFor(QWidget *box, QLabel *hint)
{
    constexpr int kReach = 320;
    constexpr int kStep = 8;
    constexpr int kCaptionCost = 160;
    QWidget *window = box->window();
    const QRect at(box->mapTo(window, QPoint(0, 0)), box->size());
    const QRect area = at.adjusted(-2 * kReach - window->width(), -2 * kReach, 2 * kReach, 2 * kReach);
    const QList<QRect> controls = shownRects(window, hint, false, area);
    const QList<QRect> captions = shownRects(window, hint, true, area);
    const int oneLine = hint->fontMetrics().horizontalAdvance(hint->text()) + 2 * (hint->margin() + hint->frameWidth()) + 4;
    const int wrapped = std::min(kWidest, oneLine);
    std::optional<QRect> best;
    int bestCost = 0;
    for (const int width : {std::min(oneLine, window->width()), wrapped, std::min(wrapped, kWidest * 2 / 3)}) {
        const QSize size = laidOut(hint, width);
        for (int y = at.top() - kReach - size.height(); y <= at.bottom() + kReach; y += kStep) {
            for (int x = at.left() - kReach - size.width(); x <= at.right() + kReach; x += kStep) {
                const QRect place(QPoint(x, y), size);
                if (!window->rect().contains(place) || meetsAny(place, controls))
                    continue;
                const int cost = distance(place, at) + (meetsAny(place, captions) ? kCaptionCost : 0);
                if (!best || cost < bestCost) {
                    best = place;
                    bestCost = cost;
                }
            }
        }
    }
    if (best)
        return {*best};
    const QSize size = laidOut(hint, std::min(wrapped, window->width()));
    const bool rightToLeft = window->isRightToLeft();
    int x = rightToLeft ? at.right() + 1 - size.width() : at.left();
    x = qBound(0, x, qMax(0, window->width() - size.width()));
    int y = at.bottom() + 4;
    if (y + size.height() > window->height())
        y = qMax(0, at.top() - size.height() - 4);
    const QRect inside(QPoint(x, y), size);
    if (!inside.intersects(at))
        return {inside};
    return {outsidePlace(box, laidOut(hint, wrapped)), true};
}

} // namespace

void showRefusal(QWidget *box, const QString &why)
{
    QLabel *hint = hintOf(box->window());
    hint->setText(isolateNumbers(why));
    // Measured in the look it is shown in, free of the size the last note was given (a label lays its
    // text out no narrower than its least width).
    hint->ensurePolished();
    hint->setMinimumSize(0, 0);
    hint->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const Place place = placeFor(box, hint);
    // Placing the note outside its window makes it a window of its own, placing it back a child again.
    const Qt::WindowFlags flags = place.outside ? Qt::ToolTip | Qt::FramelessWindowHint : Qt::Widget;
    if (hint->windowFlags() != flags)
        hint->setWindowFlags(flags);
    hint->setFixedSize(place.rect.size());
    hint->move(place.rect.topLeft());
    hint->show();
    hint->raise();
    hint->findChild<QTimer *>(QStringLiteral("hideTimer"))->start();
}

void withdrawRefusal(QWidget *box)
{
    if (auto *hint = box->window()->findChild<QLabel *>(kRefusalHintName, Qt::FindDirectChildrenOnly))
        hint->hide();
}

void explainRefusals(QLineEdit *box, const QString &why)
{
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, why] { showRefusal(box, why); });
}

} // namespace qalvor
