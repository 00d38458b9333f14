#pragma once

#include <QWidget>

class QTabWidget;

namespace qalvor {

class AppContext;

namespace fees {
class FeesTab;
}

namespace cashdesk {
class CodesTab;
class MovementTab;
} // namespace cashdesk

// The cash desk page `caisse`: seven tabs (codes, cash-box movement, bank, expenses, partners,
// teachers, students), opened on the students' tab. Without the accounting right the user stays on
// the students' tab.
class CaissePage : public QWidget {
    Q_OBJECT
public:
    CaissePage(AppContext &context, QWidget *parent);

private:
    void load();
    void keepToAllowedTabs();

    AppContext &m_context;
    QTabWidget *m_tabs;
    QWidget *m_hidden;
    cashdesk::CodesTab *m_codes;
    cashdesk::MovementTab *m_movement;
    fees::FeesTab *m_fees;
};

} // namespace qalvor
