#include "platform/widgets/promptdialogs.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/copyasread.h"
#include "platform/widgets/fittedpaths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyledItemDelegate>

namespace qalvor::promptdialogs {
namespace {

// Room around a button's text: the skin's padding and border on both sides, with a margin.
constexpr int kButtonRoom = 44;
// The title bar's own buttons and margins beside the window title.
constexpr int kTitleBarRoom = 160;
constexpr int kInputMinimumWidth = 380;
// Qt's own file dialog opens narrower than its Arabic buttons and labels.
constexpr QSize kFileDialogMinimum(780, 480);

class FitButtonsOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            fitButtons(watched->findChildren<QAbstractButton *>());
        return QObject::eventFilter(watched, event);
    }
};

// Each cell takes the direction of its own first letter: a file name, a size or a date reads left to
// right, an Arabic type name right to left. Only the painted text changes; the names the dialog
// reads back stay as they are.
class WrittenOrder : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->text.isEmpty())
            option->text = QChar(0x2068) + option->text + QChar(0x2069);
    }
};

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void fitButtons(const QList<QAbstractButton *> &buttons)
{
    for (QAbstractButton *button : buttons) {
        button->setIcon(QIcon());
        // A mnemonic underline splits the joined Arabic letters ("نعم" would read "ن عم").
        button->setText(QString(button->text()).remove(QLatin1Char('&')));
        const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text()) + kButtonRoom;
        button->setMinimumWidth(qMax(button->minimumWidth(), needed));
    }
}

void keepButtonsFitted(QWidget *dialog)
{
    dialog->installEventFilter(new FitButtonsOnShow(dialog));
}

std::unique_ptr<QMessageBox> messageBox(const QString &text, Prompter::Icon icon, const QString &caption,
                                        QDialogButtonBox::StandardButtons buttons, const QString &skin,
                                        QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(boxIcon(icon), caption, text,
                                             QMessageBox::StandardButtons(int(buttons)), parent);
    // Stored and typed texts are always shown as plain text, never interpreted as markup.
    box->setTextFormat(Qt::PlainText);
    box->setStyleSheet(skin);
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        showFittingPaths(label, text, [shown = box.get()](const QString &fitted) { shown->setText(fitted); });
        // Qt's message box copies its text only on Windows.
        copyAsRead(box.get(), label);
    }
    keepButtonsFitted(box.get());
    return box;
}

std::unique_ptr<QMessageBox> questionBox(const QString &text, Prompter::Icon icon, const QString &caption,
                                         Prompter::Answer byDefault, const QString &skin, QWidget *parent)
{
    auto box = messageBox(text, icon, caption, QDialogButtonBox::Yes | QDialogButtonBox::No, skin, parent);
    box->setDefaultButton(byDefault == Prompter::Answer::No ? QMessageBox::No : QMessageBox::Yes);
    return box;
}

std::unique_ptr<QInputDialog> inputBox(const QString &title, const QString &text, const QString &defaultText,
                                       Prompter::Entry entry, const QString &skin, QWidget *parent)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(title);
    box->setLabelText(text);
    box->setTextValue(defaultText);
    if (auto *label = box->findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    box->setStyleSheet(skin);
    // The box sizes itself to its field: the field is made wide enough for the whole title above it.
    const QFontMetrics metrics(box->font());
    if (auto *field = box->findChild<QLineEdit *>()) {
        field->setMinimumWidth(qMax(kInputMinimumWidth,
                                    qMax(metrics.horizontalAdvance(title) + kTitleBarRoom, metrics.horizontalAdvance(text))));
        if (entry == Prompter::Entry::Amount)
            filterAmount(field);
    }
    keepButtonsFitted(box.get());
    return box;
}

std::unique_ptr<QFileDialog> fileDialog(const QString &title, const QString &path, const QString &filter,
                                        const QString &skin, QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, path, filter);
    dialog->setStyleSheet(skin);
    // The dialog's file list and its detailed view; the side bar keeps its own painting.
    for (const char *name : {"listView", "treeView"}) {
        if (auto *view = dialog->findChild<QAbstractItemView *>(QLatin1String(name)))
            view->setItemDelegate(new WrittenOrder(view));
    }
    // The names the file name box proposes as it is typed into read as they are written: "2013-2014.mdb",
    // never "mdb.2013-2014".
    if (auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); fileName && fileName->completer())
        fileName->completer()->popup()->setLayoutDirection(Qt::LeftToRight);
    dialog->resize(dialog->sizeHint().expandedTo(kFileDialogMinimum));
    // Only the answer buttons: the tool buttons above the list are pictures alone.
    if (auto *answers = dialog->findChild<QDialogButtonBox *>())
        keepButtonsFitted(answers);
    return dialog;
}

} // namespace qalvor::promptdialogs
