#pragma once

#include <QStringList>

#include <array>

class QComboBox;
class QLabel;
class QTabWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

// The three sub-tabs of "استرجاع بيانات من الارشيف" (teachers, students, classes): each names the year
// to bring data from and the year that receives it.
class BringTabs {
public:
    BringTabs(AppContext &context, QTabWidget *tabs);
    // The archived years to bring from, none picked, and the year in use that receives (kept when the
    // year list names none).
    void setYears(const QStringList &archived, const QString &yearInUse);

private:
    std::array<QComboBox *, 3> m_sources{};
    std::array<QLabel *, 3> m_targets{};
};

} // namespace qalvor::years
