#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

// Tab "عرض سنة من الارشيف": every live year, the chosen one, and the button that views it in place of
// the working year.
class ViewTab : public QWidget {
    Q_OBJECT
public:
    ViewTab(AppContext &context, QWidget *parent);
    void setYears(const QStringList &years);

private:
    void view();

    AppContext &m_context;
    QListWidget *m_years;
    QLabel *m_chosen;
    QPushButton *m_view;
};

} // namespace qalvor::years
