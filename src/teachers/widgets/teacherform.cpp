/*
 * Builds the input boxes of a teacher's record and turns their contents into a checked form. The
 * constructor puts the boxes in a grid, and layOut() then hands that grid to the panel.
 * checkedForm() reads the boxes back and gives the result to its caller, which does the storing.
 * The methods can be const because they change the widgets behind the pointers, not the pointers
 * themselves.
 */
#include "teachers/widgets/teacherform.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "platform/widgets/barcodelabel.h"
#include "platform/widgets/controls.h"
#include "teachers/teacherrecords.h"
#include "teachers/teachertexts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace qalvor {

TeacherFormBoxes::TeacherFormBoxes(const Names &names, const AppContext &context, QWidget *parent)
    : name(textBox(QLatin1String(names.name), parent))
    , joined(datePicker(QLatin1String(names.joined), context.today(), parent))
    , subject(textBox(QLatin1String(names.subject), parent))
    , phone(digitsBox(QLatin1String(names.phone), parent))
    , address(new QPlainTextEdit(parent))
    , barcode(new BarcodeLabel(QLatin1String(names.barcode), parent))
    , bar(new QProgressBar(parent))
    , m_layout(new QGridLayout)
{
    bar->setObjectName(QLatin1String(names.bar));
    bar->setRange(0, 100);
    bar->setValue(0);
    using namespace teachers::texts;
    address->setObjectName(QLatin1String(names.address));
    // Set on the document, the option also holds for text put in later. With right-to-left text,
    // AlignRight alone would be mirrored to the left edge; AlignAbsolute prevents that.
    QTextOption option = address->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    address->document()->setDefaultTextOption(option);
    address->setTabChangesFocus(true);
    address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    address->setFixedHeight(70);
    name->setMinimumWidth(320);
    barcode->setMinimumSize(240, 90);
    const auto place = [&](int row, const QString &caption, QWidget *box) {
        m_layout->addWidget(plainLabel(caption, parent), row, 0);
        m_layout->addWidget(box, row, 1);
    };
    place(0, kName, name);
    place(1, kJoined, joined);
    place(2, kSubject, subject);
    place(3, kPhone, phone);
    place(4, kAddress, address);
    m_layout->addWidget(plainLabel(kTeacherSerial, parent), 0, 2, Qt::AlignHCenter | Qt::AlignBottom);
    // The barcode spans rows 1 to 3 of the third column, so its height is shared by three rows
    // instead of stretching one.
    m_layout->addWidget(barcode, 1, 2, 3, 1, Qt::AlignHCenter | Qt::AlignTop);
    m_layout->setColumnStretch(1, 1);
    joined->setMaximumWidth(160);
}

// Call it once, on a panel that has no layout yet: the grid gets its owner here. The button list
// must not be empty, as its first entry becomes the default button.
void TeacherFormBoxes::layOut(QWidget *panel, const QList<QPushButton *> &buttons) const
{
    auto *row = new QHBoxLayout;
    for (QPushButton *button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(m_layout);
    layout->addLayout(row);
    layout->addWidget(bar);
    layout->addStretch(1);
    makeDefaultButton(buttons.first(), {name, subject, phone});
}

std::optional<teachers::TeacherForm> TeacherFormBoxes::checkedForm(Prompter &prompter) const
{
    // The trimmed text is written back, so the box shows exactly what is checked and returned: "
    // 0123 " becomes "0123".
    for (QLineEdit *box : {name, phone, subject})
        box->setText(box->text().trimmed());
    address->setPlainText(address->toPlainText().trimmed());
    // The values go in by position, with phone before subject; the first four are all text, so a
    // swapped pair would go unnoticed by the compiler.
    const teachers::TeacherForm typed{name->text(), phone->text(), subject->text(), address->toPlainText(), joined->date()};
    const auto refusal = teachers::checkForm(typed);
    if (!refusal)
        return typed;
    prompter.error(refusal->message);
    if (refusal->focus == teachers::FormField::Name)
        name->setFocus();
    else if (refusal->focus == teachers::FormField::Phone)
        phone->setFocus();
    return std::nullopt;
}

void TeacherFormBoxes::setEditable(bool editable) const
{
    // The list type is spelled out because the boxes are of different widget classes.
    for (QWidget *box : std::initializer_list<QWidget *>{name, joined, subject, phone, address})
        box->setEnabled(editable);
}

// The joining date, the barcode and the bar keep what they show.
void TeacherFormBoxes::clear() const
{
    for (QLineEdit *box : {name, phone, subject})
        box->clear();
    address->clear();
}

} // namespace qalvor
