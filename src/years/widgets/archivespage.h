#pragma once

#include <QWidget>

#include <memory>

namespace qalvor {
class AppContext;
}

namespace qalvor::years {
class BringTabs;
class EraseTab;
class ErasedYearsTab;
class ViewTab;
} // namespace qalvor::years

namespace qalvor {

// The archives page `archives`: backup and restore, data brought from the archive, erasing an
// archived year and clearing the current one, viewing an archived year, and restoring what was
// deleted. Opened on the backup tab, its inner tabs on their last; its year lists come from the year
// list as stored, filled at load and after each change of the years.
class ArchivesPage : public QWidget {
    Q_OBJECT
public:
    ArchivesPage(AppContext &context, QWidget *parent);
    ~ArchivesPage() override;

private:
    // Fills every year list of the page from the year list.
    void fillYearLists();

    AppContext &m_context;
    years::ViewTab *m_view;
    years::EraseTab *m_erase;
    years::ErasedYearsTab *m_erased;
    std::unique_ptr<years::BringTabs> m_bring;
};

} // namespace qalvor
