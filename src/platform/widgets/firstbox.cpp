#include "platform/widgets/firstbox.h"

#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

namespace qalvor {
namespace {

const char *const kFirstBox = "qalvorFirstBox";

bool usable(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

QWidget *namedBox(const QWidget *form)
{
    QWidget *box = form->property(kFirstBox).value<QPointer<QWidget>>();
    return box && usable(box) ? box : nullptr;
}

// The first control in the area's Tab order that the user can see and use; tab bars only when asked.
QWidget *firstControl(QWidget *area, bool tabBars)
{
    for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (area->isAncestorOf(w) && usable(w) && (tabBars || !qobject_cast<QTabBar *>(w)))
            return w;
    }
    return nullptr;
}

} // namespace

void setFirstBox(QWidget *form, QWidget *box)
{
    form->setProperty(kFirstBox, QVariant::fromValue(QPointer<QWidget>(box)));
}

QWidget *firstBox(QWidget *area)
{
    QWidget *first = firstControl(area, false);
    if (!first)
        return nullptr;
    // The forms between the area and the control, the one nearest the area first.
    QList<QWidget *> forms;
    for (QWidget *form = first->parentWidget(); form && form != area; form = form->parentWidget())
        forms.prepend(form);
    forms.prepend(area);
    for (QWidget *form : std::as_const(forms)) {
        if (QWidget *box = namedBox(form))
            return box;
    }
    return first;
}

void focusFirstBox(QWidget *area)
{
    // An area without a box (a page of texts) starts on its tab bar.
    QWidget *box = firstBox(area);
    if (!box)
        box = firstControl(area, true);
    if (box)
        box->setFocus(Qt::OtherFocusReason);
}

void focusFirstBoxOnTabChange(QTabWidget *tabs)
{
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs] {
        QWidget *page = tabs->currentWidget();
        QWidget *focused = QApplication::focusWidget();
        if (!page || !tabs->isVisible() || focused == tabs->tabBar())
            return;
        if (QWidget *box = firstBox(page))
            box->setFocus(Qt::OtherFocusReason);
        else if (focused && tabs->isAncestorOf(focused) && !usable(focused))
            tabs->tabBar()->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace qalvor
