/*
 * Prepares, checks and stores one new teacher at a time. startNew empties the boxes and asks the
 * year's database for the next serial; save reads the boxes back through checkedForm and stores
 * them under that same serial. m_serial links the two: while it is empty nothing can be stored,
 * and only startNew fills it.
 */
#include "teachers/widgets/newteacherpanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/barcodelabel.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/progressramp.h"
#include "teachers/teacherrecords.h"
#include "teachers/teachertexts.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace qalvor {

using namespace teachers;

// m_ramp is built on m_boxes.bar, so m_boxes has to stay declared before it in the class.
NewTeacherPanel::NewTeacherPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_boxes({"Text2", "DT1", "Text4", "Text3", "Text5", "BarcodeX1", "ProgressBar2"}, context, this)
    , m_save(namedButton(texts::kSave, QStringLiteral("Command5"), this))
    , m_cancel(namedButton(texts::kCancel, QStringLiteral("Command4"), this))
    , m_ramp(new ProgressRamp(m_boxes.bar, context))
{
    setObjectName(QStringLiteral("Picture4"));
    auto *next = namedButton(texts::kNext, QStringLiteral("Command31"), this);
    auto *close = namedButton(texts::kClose, QStringLiteral("Command6"), this);
    m_boxes.layOut(this, {m_save, next, m_cancel, close});

    connect(m_save, &QPushButton::clicked, this, &NewTeacherPanel::save);
    connect(next, &QPushButton::clicked, this, &NewTeacherPanel::startNew);
    // Cancel does the same as the next button: what was typed is dropped and a serial is fetched
    // afresh.
    connect(m_cancel, &QPushButton::clicked, this, &NewTeacherPanel::startNew);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void NewTeacherPanel::startNew()
{
    m_boxes.clear();
    // The page answers by clearing its serial box, which can hide this panel too, so show() has to
    // come later.
    emit serialBoxToEmpty();
    NextSerial next;
    try {
        next = nextSerial(m_context.year());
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
    const std::optional<TeacherForm> checked = m_boxes.checkedForm(m_context.prompter());
    if (!checked || !m_serial)
        return;
    const TeacherForm &typed = *checked;
    try {
        if (addTeacher(m_context.year(), typed, *m_serial) == AddOutcome::SerialUnavailable) {
            // Dropping the serial keeps a further save from trying it again; the typed boxes stay
            // as they are.
            m_serial.reset();
            m_save->setEnabled(false);
            m_context.prompter().error(texts::kSerialUnavailable);
            return;
        }
    } catch (const DatabaseError &error) {
        // Serial and boxes are kept, so the same save can be tried again.
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    // The stored teacher stays on screen, locked, until the next one is prepared.
    m_boxes.setEditable(false);
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    m_ramp->start([this] {
        m_boxes.bar->setValue(0);
        m_context.prompter().information(texts::kDone);
    });
}

} // namespace qalvor
