#include "teachers/widgets/newteacherpanel.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/barcodelabel.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/progressramp.h"
#include "teachers/teacherrecords.h"
#include "teachers/teachertexts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qalvor {

using namespace teachers;

NewTeacherPanel::NewTeacherPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_boxes({"Text2", "DT1", "Text4", "Text3", "Text5", "BarcodeX1"}, context, this)
    , m_save(namedButton(texts::kSave, QStringLiteral("Command5"), this))
    , m_cancel(namedButton(texts::kCancel, QStringLiteral("Command4"), this))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
{
    setObjectName(QStringLiteral("Picture4"));
    m_bar->setObjectName(QStringLiteral("ProgressBar2"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    auto *next = namedButton(texts::kNext, QStringLiteral("Command31"), this);
    auto *close = namedButton(texts::kClose, QStringLiteral("Command6"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_save, next, m_cancel, close})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_boxes.layout());
    layout->addLayout(buttons);
    layout->addWidget(m_bar);
    layout->addStretch(1);
    makeDefaultButton(m_save, {m_boxes.name, m_boxes.subject, m_boxes.phone});

    connect(m_save, &QPushButton::clicked, this, &NewTeacherPanel::save);
    connect(next, &QPushButton::clicked, this, &NewTeacherPanel::startNew);
    connect(m_cancel, &QPushButton::clicked, this, &NewTeacherPanel::startNew);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void NewTeacherPanel::startNew()
{
    m_boxes.clear();
    emit serialBoxToEmpty();
    NextSerial next;
    try {
        next = nextSerial(m_context.year().cont1());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    m_serial = next.serial;
    m_boxes.setEditable(true);
    m_save->setEnabled(m_serial.has_value());
    m_cancel->setEnabled(true);
    if (!m_serial) {
        m_boxes.barcode->setSerial(QString());
        m_context.prompter().error(next.refusal);
        return;
    }
    m_boxes.barcode->setSerial(*m_serial);
    show();
    m_boxes.name->setFocus();
}

void NewTeacherPanel::save()
{
    m_boxes.trim();
    const TeacherForm typed = m_boxes.form();
    if (const auto refusal = checkForm(typed)) {
        m_context.prompter().error(refusal->message);
        m_boxes.focusOn(refusal->focus);
        return;
    }
    if (!m_serial)
        return;
    try {
        if (addTeacher(m_context.year().cont1(), typed, *m_serial) == AddOutcome::SerialUnavailable) {
            m_serial.reset();
            m_save->setEnabled(false);
            m_context.prompter().error(texts::kSerialUnavailable);
            return;
        }
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    // The stored teacher stays on screen, locked, until the next one is prepared.
    m_boxes.setEditable(false);
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    m_ramp->start([this] {
        m_bar->setValue(0);
        m_context.prompter().information(texts::kDone);
    });
}

} // namespace qalvor
