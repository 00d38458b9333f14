#pragma once

#include "teachers/teacherstorage.h"

#include <QList>
#include <QWidget>

class QTableWidget;

namespace qalvor {

class AppContext;
class TeacherPrinter;

// The list of active teachers in serial order, each opened by its "عرض" cell, and its printout.
class TeacherListPanel : public QWidget {
    Q_OBJECT
public:
    TeacherListPanel(AppContext &context, QWidget *parent);

    // Reads the active teachers again into the list.
    void refill();
    TeacherPrinter *printer() const { return m_printer; }

signals:
    void teacherChosen(const QString &serial);

private:
    void cellClicked(int row, int column);
    void print();

    AppContext &m_context;
    QTableWidget *m_grid;
    TeacherPrinter *m_printer;
    QList<teachers::storage::TeacherRow> m_shown;
};

} // namespace qalvor
