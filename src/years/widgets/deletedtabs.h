#pragma once

class QWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

// Sub-tab "التلاميذ" of "استرجاع المحذوفات": the deleted students, the one chosen with his photograph,
// and his restore into his class under a new number.
QWidget *deletedStudentsTab(AppContext &context, QWidget *parent);
// Sub-tab "الأساتذة": the deleted teachers and the restore of the one chosen.
QWidget *deletedTeachersTab(AppContext &context, QWidget *parent);

} // namespace qalvor::years
