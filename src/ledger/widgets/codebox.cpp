#include "ledger/widgets/codebox.h"

#include "core/keyfilters.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace qalvor::ledger {
namespace {

// However the box takes the focus (a click, Tab, the page or tab opening on it, a message closing), its
// code is selected, so that a code typed next replaces the one it holds. A click places the caret after
// the focus comes: the code is selected once it has.
class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QComboBox *box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, m_box->lineEdit(), &QLineEdit::selectAll);
            else
                m_box->lineEdit()->selectAll();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_box;
};

// Enter on a code takes the user on; on a text that names none it goes where Enter goes.
class EnterConfirms : public QObject {
public:
    EnterConfirms(QComboBox *box, QWidget *next, std::function<TypedCode(const QString &)> judge)
        : QObject(box)
        , m_box(box)
        , m_next(next)
        , m_judge(std::move(judge))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || m_box->view()->isVisible() || !m_next)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !m_judge(m_box->currentText()).named)
            return QObject::eventFilter(watched, event);
        m_next->setFocus();
        return true;
    }

private:
    QComboBox *m_box;
    QPointer<QWidget> m_next;
    std::function<TypedCode(const QString &)> m_judge;
};

// Tells a code chosen from the open list apart from the other ways the box reports a code as chosen
// (stepping with the arrow keys or the wheel, or leaving the box on a text that is one of its codes):
// a release on the list or Enter in it, with no key or press since.
class ListChoice : public QObject {
public:
    explicit ListChoice(QComboBox *box)
        : QObject(box)
        , m_view(box->view())
    {
        for (QObject *watched : {static_cast<QObject *>(box), static_cast<QObject *>(m_view),
                                 static_cast<QObject *>(m_view->viewport()), static_cast<QObject *>(m_view->window())})
            watched->installEventFilter(this);
    }

    // Whether the box's last report of a chosen code came from the list; asked once per report.
    bool takeChoice() { return std::exchange(m_chosen, false); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            m_chosen = watched == m_view->viewport();
            break;
        // The list takes its Enter before the key itself, as a shortcut would.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            m_chosen = watched == m_view && (key == Qt::Key_Return || key == Qt::Key_Enter);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            m_chosen = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView *m_view;
    bool m_chosen = false;
};

} // namespace

void makeCodeBox(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would turn a typed "5" into "51" and report that text as typed.
    box->setCompleter(nullptr);
    // A code typed in Arabic-Indic digits is the code in Latin ones.
    box->setValidator(keyfilters::latinDigits(box));
    box->installEventFilter(new SelectOnFocus(box));
}

void moveOnFromCodeBox(QComboBox *box, QWidget *next, std::function<TypedCode(const QString &)> judge)
{
    auto *choice = new ListChoice(box);
    QObject::connect(box, &QComboBox::activated, next, [choice, next] {
        if (choice->takeChoice())
            next->setFocus();
    });
    box->installEventFilter(new EnterConfirms(box, next, judge));
    // Only what the user typed: a text the program sets, or the arrow keys stepping through the
    // list, never takes the focus away.
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, next, [box, next, judge = std::move(judge)](const QString &text) {
        if (box->hasFocus() && judge(text).moveOn)
            next->setFocus();
    });
}

} // namespace qalvor::ledger
