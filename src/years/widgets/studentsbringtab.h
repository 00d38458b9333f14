#pragma once

#include "students/studentstorage.h"
#include "years/picklist.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

// Sub-tab "إعادة تلاميذ": the classes of both years, the students of a source class, the students of
// the receiving class followed by the students picked for it, and the confirm.
class StudentsBringTab : public QWidget {
    Q_OBJECT
public:
    StudentsBringTab(AppContext &context, QWidget *parent);
    QComboBox *source() const { return m_source; }
    QLabel *target() const { return m_target; }

private:
    void empty();
    void show();
    void chooseSourceClass(int row);
    void chooseTargetClass(int row);
    void pick(int row);
    void takeBack(int row);
    void confirm();
    void showTargetStudents();

    AppContext &m_context;
    QComboBox *m_source;
    QLabel *m_target;
    QPushButton *m_show;
    QTableWidget *m_sourceClasses;
    QTableWidget *m_sourceStudents;
    QTableWidget *m_targetStudents;
    QTableWidget *m_targetClasses;
    QLabel *m_sourceClass;
    QLabel *m_targetClass;
    QList<students::storage::ListedStudent> m_sourceRows;
    PickList m_list;
};

} // namespace qalvor::years
