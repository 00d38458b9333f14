#include "students/widgets/enrolmentpanel.h"

#include "core/appcontext.h"
#include "platform/widgets/controls.h"
#include "students/studentstexts.h"
#include "students/widgets/studentcontrols.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor {

using namespace students;

EnrolmentPanel::EnrolmentPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_class(listBox(QStringLiteral("Combo1"), this))
    , m_number(digitsBox(QStringLiteral("Text3"), this))
    , m_name(textBox(QStringLiteral("Text2"), this))
    , m_sex(listBox(QStringLiteral("Combo4"), this))
    , m_phone(digitsBox(QStringLiteral("Text4"), this))
    , m_nationalNumber(digitsBox(QStringLiteral("Text5"), this))
    , m_birthPlace(textBox(QStringLiteral("Text15"), this))
    , m_birthDate(textBox(QStringLiteral("Text14"), this))
    , m_enrolled(datePicker(QStringLiteral("DT1"), context.today(), this))
    , m_barcode(plainLabel(QString(), this, QStringLiteral("BarcodeX1")))
    , m_count(plainLabel(QString(), this, QStringLiteral("Label90_3")))
    , m_boys(plainLabel(QString(), this, QStringLiteral("Label90_5")))
    , m_girls(plainLabel(QString(), this, QStringLiteral("Label90_7")))
    , m_picture(plainLabel(QString(), this, QStringLiteral("Image1")))
    , m_attach(namedButton(texts::kAttach, QStringLiteral("Command3"), this))
    , m_clear(namedButton(texts::kClear, QStringLiteral("Command7"), this))
    , m_save(namedButton(texts::kSave, QStringLiteral("Command5"), this))
    , m_cancel(namedButton(texts::kCancel, QStringLiteral("Command4"), this))
    , m_next(namedButton(texts::kNext, QStringLiteral("Command31"), this))
    , m_close(namedButton(texts::kClose, QStringLiteral("Command6"), this))
    , m_entryCard(namedButton(texts::kEntryCard, QStringLiteral("Command14"), this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Picture4"));
    m_bar->setObjectName(QStringLiteral("ProgressBar2"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_barcode->setAlignment(Qt::AlignCenter);
    m_barcode->setMinimumSize(240, 80);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setFixedSize(120, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::Box);

    // Identity: captions above their boxes, read from the right.
    auto *form = new QGridLayout;
    form->addWidget(plainLabel(texts::kNumber, this), 0, 0);
    form->addWidget(plainLabel(texts::kClass, this), 0, 1);
    form->addWidget(plainLabel(texts::kBirthDate, this), 0, 2);
    form->addWidget(m_number, 1, 0);
    form->addWidget(m_class, 1, 1);
    form->addWidget(m_birthDate, 1, 2);
    form->addWidget(plainLabel(texts::kName, this), 2, 0);
    form->addWidget(m_name, 3, 0, 1, 3);
    form->addWidget(plainLabel(texts::kSex, this), 4, 0);
    form->addWidget(plainLabel(texts::kPhone, this), 4, 1);
    form->addWidget(plainLabel(texts::kEnrolmentDate, this), 4, 2);
    form->addWidget(m_sex, 5, 0);
    form->addWidget(m_phone, 5, 1);
    form->addWidget(m_enrolled, 5, 2);
    form->addWidget(plainLabel(texts::kNationalNumber, this), 6, 0);
    form->addWidget(plainLabel(texts::kBirthPlace, this), 6, 1);
    form->addWidget(m_nationalNumber, 7, 0);
    form->addWidget(m_birthPlace, 7, 1, 1, 2);

    auto *counts = new QGridLayout;
    counts->addWidget(plainLabel(texts::kClassCount, this, QStringLiteral("Label90_2")), 0, 0);
    counts->addWidget(m_count, 0, 1);
    counts->addWidget(plainLabel(texts::kBoys, this, QStringLiteral("Label90_4")), 1, 0);
    counts->addWidget(m_boys, 1, 1);
    counts->addWidget(plainLabel(texts::kGirls, this, QStringLiteral("Label90_6")), 2, 0);
    counts->addWidget(m_girls, 2, 1);

    auto *photoButtons = new QHBoxLayout;
    photoButtons->addWidget(m_attach);
    photoButtons->addWidget(m_clear);
    auto *side = new QVBoxLayout;
    side->addWidget(m_picture, 0, Qt::AlignHCenter);
    side->addLayout(photoButtons);
    side->addWidget(m_barcode);
    side->addLayout(counts);
    side->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(side);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_save, m_cancel, m_next, m_close, m_entryCard})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_bar);
    layout->addStretch(1);
}

void EnrolmentPanel::setClassNames(const QStringList &names)
{
    m_class->clear();
    m_class->addItems(names);
    m_class->setCurrentIndex(-1);
}

void EnrolmentPanel::resetSexes()
{
    m_sex->clear();
    m_sex->addItems({texts::kBoy, texts::kGirl});
    m_sex->setCurrentIndex(0);
}

} // namespace qalvor
