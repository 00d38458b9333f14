#pragma once

#include "core/yearliststorage.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::years {

// Sub-tab "السنوات الدراسية" of "استرجاع المحذوفات": the erased years, the one chosen, the name it comes
// back under and the button that brings it back.
class ErasedYearsTab : public QWidget {
    Q_OBJECT
public:
    // `yearsChanged` refills the page's year lists.
    ErasedYearsTab(AppContext &context, std::function<void()> yearsChanged, QWidget *parent);
    // Fills the new names from the working year's calendar, none picked.
    void fillNames();

private:
    void showList();
    void choose(int row);
    void unerase();
    void finishUnerase();

    AppContext &m_context;
    std::function<void()> m_yearsChanged;
    QTableWidget *m_grid;
    QLabel *m_year;
    QLabel *m_erasure;
    QComboBox *m_names;
    QPushButton *m_unerase;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    QList<ErasureRow> m_rows; // the grid's rows, as stored
};

} // namespace qalvor::years
