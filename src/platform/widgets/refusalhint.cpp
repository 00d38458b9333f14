#include "platform/widgets/refusalhint.h"

#include "core/displaytext.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace qalvor {
namespace {

constexpr int kShownMilliseconds = 4000;
constexpr int kWidest = 360;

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
    auto *timer = new QTimer(hint);
    timer->setObjectName(QStringLiteral("hideTimer"));
    timer->setSingleShot(true);
    timer->setInterval(kShownMilliseconds);
    QObject::connect(timer, &QTimer::timeout, hint, &QWidget::hide);
    return hint;
}

} // namespace

void showRefusal(QWidget *box, const QString &why)
{
    QWidget *window = box->window();
    QLabel *hint = hintOf(window);
    hint->setText(isolateNumbers(why));
    // As wide as its text on one line, up to a width where it wraps.
    const int natural = hint->fontMetrics().horizontalAdvance(hint->text()) + 2 * (hint->margin() + hint->frameWidth()) + 4;
    hint->setFixedWidth(std::min({kWidest, natural, window->width()}));
    hint->setFixedHeight(hint->heightForWidth(hint->width()));
    // Under the box, from its reading edge, kept inside the window.
    const QPoint below = box->mapTo(window, QPoint(0, box->height()));
    int x = window->isRightToLeft() ? below.x() + box->width() - hint->width() : below.x();
    x = qBound(0, x, qMax(0, window->width() - hint->width()));
    int y = below.y() + 2;
    if (y + hint->height() > window->height())
        y = qMax(0, box->mapTo(window, QPoint(0, 0)).y() - hint->height() - 2);
    hint->move(x, y);
    hint->show();
    hint->raise();
    hint->findChild<QTimer *>(QStringLiteral("hideTimer"))->start();
}

void explainRefusals(QLineEdit *box, const QString &why)
{
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, why] { showRefusal(box, why); });
}

} // namespace qalvor
