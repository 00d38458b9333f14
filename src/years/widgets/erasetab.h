#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

// Tab "مسح سنة من الارشيف": the archived years, the chosen one and its erase button; under them the
// clearing of the current year.
class EraseTab : public QWidget {
    Q_OBJECT
public:
    // `yearsChanged` refills the page's year lists.
    EraseTab(AppContext &context, std::function<void()> yearsChanged, QWidget *parent);
    void setYears(const QStringList &years);

private:
    void erase();
    void clear();

    AppContext &m_context;
    std::function<void()> m_yearsChanged;
    QListWidget *m_years;
    QLabel *m_chosen;
};

} // namespace qalvor::years
