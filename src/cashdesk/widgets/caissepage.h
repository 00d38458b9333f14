#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QTabWidget;

namespace qalvor {

class AppContext;
class PrintWait;

namespace fees {
class FeesTab;
}

namespace cashdesk {
class CodesTab;
class MovementTab;
} // namespace cashdesk

// The cash desk page `caisse`: the host of seven tabs (codes, cash-box movement, bank, expenses,
// partners, teachers, students), opened on the students' tab. Each hosted tab gives its print buttons
// to the page's one print wait and its part of the page's load. Without the accounting right the user
// stays on the students' tab.
class CaissePage : public QWidget {
    Q_OBJECT
public:
    CaissePage(AppContext &context, QWidget *parent);

private:
    void load();
    void keepToAllowedTabs();
    // Adds a tab that has printButtons(), setPrintWait(PrintWait *) and load().
    template <typename Tab>
    void host(Tab *tab, const QString &title);

    AppContext &m_context;
    QTabWidget *m_tabs;
    QWidget *m_hidden;
    cashdesk::CodesTab *m_codes;
    cashdesk::MovementTab *m_movement;
    fees::FeesTab *m_fees;
    QList<QAbstractButton *> m_printButtons;
    QList<std::function<void(PrintWait *)>> m_printWaitTakers;
    QList<std::function<void()>> m_loads;
};

} // namespace qalvor
