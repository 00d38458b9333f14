#pragma once

#include "teachers/teacherstorage.h"
#include "teachers/widgets/teacherform.h"

#include <QWidget>

namespace qalvor {

class AppContext;
class ProgressRamp;

namespace teachers {
struct PageState;
}

// The opened teacher's record: edited and saved, or the teacher deleted (his row kept, marked
// deleted). "إلغاء" brings back the record as it was opened.
class TeacherRecordPanel : public QWidget {
    Q_OBJECT
public:
    TeacherRecordPanel(AppContext &context, teachers::PageState &state, QWidget *parent);

    // Shows the opened teacher's record.
    void showTeacher(const teachers::storage::TeacherRow &teacher);

signals:
    // The teacher's name as saved, for the register header.
    void nameSaved(const QString &name);
    // The teacher was deleted and the popup has ended: the page empties its serial box.
    void teacherDeleted();

private:
    void save();
    void remove();
    void restore();

    AppContext &m_context;
    teachers::PageState &m_state;
    TeacherFormBoxes m_boxes;
    ProgressRamp *m_ramp;
    // The record as opened, for the cancel.
    teachers::storage::TeacherRow m_opened;
};

} // namespace qalvor
