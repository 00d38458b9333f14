#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QTabWidget;

namespace qalvor {

class AppContext;
class RegisterTab;
class TeacherPrinter;

namespace teachers {
struct PageState;
}

// The opened teacher's registers: his serial and name, the show button, and the strip of the
// percentage, monthly and hourly tabs, shown by the show button.
class RegistersPanel : public QWidget {
    Q_OBJECT
public:
    RegistersPanel(AppContext &context, teachers::PageState &state, TeacherPrinter &printer, QWidget *parent);

    // A teacher was opened: his serial and name in the header; no tab keeps a chosen line.
    void teacherOpened();
    void setTeacherName(const QString &name);
    // The serial box changed: the tab strip hides and the rate, amount and hours boxes empty.
    void closeRegisters();

private:
    void showRegisters();
    // Lists the opened teacher's lines again in the three grids.
    void refresh();
    void forgetChosenLines();

    AppContext &m_context;
    teachers::PageState &m_state;
    QLabel *m_serial;
    QLabel *m_name;
    QTabWidget *m_strip;
    std::array<RegisterTab *, 3> m_tabs{};
};

} // namespace qalvor
