#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::administration {

// The tab "بيانات الشركاء": the partners register with the share already given and the shares still
// free, shown for reading.
class PartnersTab : public QWidget {
    Q_OBJECT
public:
    PartnersTab(AppContext &context, QWidget *parent);

    // Fills the register, the used share and the list of free shares. Throws DatabaseError.
    void fill();

private:
    AppContext &m_context;
    QTableWidget *m_grid;
    QLabel *m_used;
    QComboBox *m_free;
};

} // namespace qalvor::administration
