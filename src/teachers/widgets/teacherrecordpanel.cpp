/*
 * Edits one teacher's record through the shared form boxes, with m_opened as the copy that cancel
 * returns to. showTeacher() sets that copy and fills the boxes; save() and remove() write under
 * the key in the page state, not one of their own. After a successful write the ramp runs, and its
 * end callback tells the office.
 */
#include "teachers/widgets/teacherrecordpanel.h"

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
#include "teachers/widgets/teacherspagestate.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace qalvor {

using namespace teachers;

// The first strings fill Names by position: name, joining date, subject, phone, address, barcode,
// bar. m_boxes must stay declared before m_ramp, whose construction uses the bar.
TeacherRecordPanel::TeacherRecordPanel(AppContext &context, PageState &state, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_boxes({"Text9", "DT2", "Text8", "Text6", "Text7", "BarcodeX2", "ProgressBar1"}, context, this)
    , m_ramp(new ProgressRamp(m_boxes.bar, context))
{
    setObjectName(QStringLiteral("Picture8"));
    auto *saveButton = namedButton(texts::kSave, QStringLiteral("Command3"), this);
    auto *deleteButton = namedButton(texts::kDeleteTeacher, QStringLiteral("Command7"), this);
    auto *cancelButton = namedButton(texts::kCancel, QStringLiteral("Command2"), this);
    // Save comes first in the list, which makes it the button that Enter presses.
    m_boxes.layOut(this, {saveButton, deleteButton, cancelButton});

    connect(saveButton, &QPushButton::clicked, this, &TeacherRecordPanel::save);
    connect(deleteButton, &QPushButton::clicked, this, &TeacherRecordPanel::remove);
    connect(cancelButton, &QPushButton::clicked, this, &TeacherRecordPanel::restore);
}

void TeacherRecordPanel::showTeacher(const storage::TeacherRow &teacher)
{
    m_opened = teacher;
    restore();
}

void TeacherRecordPanel::restore()
{
    m_boxes.name->setText(m_opened.nom);
    m_boxes.phone->setText(m_opened.tel);
    const QDate joined = QDate::fromString(m_opened.dat, Qt::ISODate);
    // QDateEdit ignores an invalid date, so without the fallback to today the box would keep the
    // date of the teacher shown before.
    m_boxes.joined->setDate(joined.isValid() ? joined : m_context.today());
    m_boxes.address->setPlainText(m_opened.adr);
    m_boxes.subject->setText(m_opened.mat);
    m_boxes.barcode->setSerial(m_opened.ser);
}

void TeacherRecordPanel::save()
{
    // The check runs before the key is looked at, so the boxes are trimmed and a refusal is told
    // even with no teacher opened.
    const std::optional<TeacherForm> checked = m_boxes.checkedForm(m_context.prompter());
    if (!checked || !m_state.openedKey)
        return;
    const TeacherForm &typed = *checked;
    try {
        if (!saveRecord(m_context.year(), *m_state.openedKey, m_boxes.barcode->serial(), typed))
            return;
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    // Reached after a successful write, so a later cancel returns to the saved values and not to
    // those first opened. The date goes back to ISO text, such as "2024-03-05", because restore()
    // parses it in that form.
    m_opened.nom = typed.name;
    m_opened.tel = typed.phone;
    m_opened.mat = typed.subject;
    m_opened.adr = typed.address;
    m_opened.dat = typed.joined.toString(Qt::ISODate);
    emit nameSaved(typed.name);
    // The callback outlives this call, so it must not capture `typed`, which refers to a local.
    m_ramp->start([this] {
        m_boxes.bar->setValue(0);
        m_context.prompter().information(texts::kDone);
    });
}

void TeacherRecordPanel::remove()
{
    if (!m_state.openedKey) {
        m_context.prompter().error(texts::kNoTeacherToDelete);
        return;
    }
    if (!m_context.prompter().askYesNo(texts::kConfirmDelete, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    try {
        // A false result ends quietly: no ramp, no message and no signal.
        if (!deleteTeacher(m_context.year(), *m_state.openedKey))
            return;
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    m_ramp->start([this] {
        m_boxes.bar->setValue(0);
        m_context.prompter().information(texts::kDone);
        // Emitted at the end of the ramp, after the message call, and not at the moment of the
        // deletion.
        emit teacherDeleted();
    });
}

} // namespace qalvor
