#pragma once

#include "teachers/widgets/teacherform.h"

#include <QWidget>

#include <optional>

class QPushButton;

namespace qalvor {

class AppContext;
class ProgressRamp;

// The new-teacher panel: a new teacher's record under the serial the counter gives him, shown as a
// barcode. After a save the panel keeps the stored teacher on screen, locked, until "جديد".
class NewTeacherPanel : public QWidget {
    Q_OBJECT
public:
    NewTeacherPanel(AppContext &context, QWidget *parent);

    // Empty boxes and the next serial; the panel shows unless no serial can be given (then the office
    // is told why).
    void startNew();

signals:
    // The page's serial box must be emptied (which hides the page's panels).
    void serialBoxToEmpty();

private:
    void save();

    AppContext &m_context;
    TeacherFormBoxes m_boxes;
    QPushButton *m_save;
    QPushButton *m_cancel;
    ProgressRamp *m_ramp;
    // The serial the panel shows and its save stores.
    std::optional<QString> m_serial;
};

} // namespace qalvor
