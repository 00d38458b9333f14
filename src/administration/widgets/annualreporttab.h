#pragma once

#include <QWidget>

class QComboBox;

namespace qalvor {
class AppContext;
}

namespace qalvor::administration {

// The tab "التقرير السنوي العام": the list of the active classes.
class AnnualReportTab : public QWidget {
    Q_OBJECT
public:
    AnnualReportTab(AppContext &context, QWidget *parent);

    // Fills the class list. Throws DatabaseError.
    void fillClasses();

private:
    AppContext &m_context;
    QComboBox *m_classes;
};

} // namespace qalvor::administration
