#pragma once

#include "years/picklist.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

// What tells the classes tab from the teachers tab.
struct RecordsTabKind {
    using Rows = QList<QStringList>;
    const char *panel;
    const char *source;
    const char *target;
    const char *show;
    const QString &showText;
    const char *sourceGrid;
    const char *targetGrid;
    const char *confirm;
    const QString &sourceTitle;
    const QString &targetTitle;
    QStringList headers; // the source grid's; the receiving grid adds the state
    QList<int> widths;
    int keyColumn;
    bool takeBack; // a waiting row can be taken back
    std::function<std::optional<std::pair<Rows, Rows>>(AppContext &, const QString &, const QString &)> read;
    std::function<void(AppContext &, const QString &, PickList &)> bring;
};

// A bring sub-tab of whole records (classes, teachers): the rows of both years, the picks, the
// confirm.
class RecordsBringTab : public QWidget {
    Q_OBJECT
public:
    RecordsBringTab(AppContext &context, RecordsTabKind kind, QWidget *parent);
    QComboBox *source() const { return m_source; }
    QLabel *target() const { return m_target; }

private:
    void empty();
    void show();
    void pick(int row);
    void takeBack(int row);
    void confirm();
    void showTarget();

    AppContext &m_context;
    RecordsTabKind m_kind;
    QComboBox *m_source;
    QLabel *m_target;
    QPushButton *m_show;
    QTableWidget *m_sourceGrid;
    QTableWidget *m_targetGrid;
    QList<QStringList> m_sourceRows;
    PickList m_list;
};

} // namespace qalvor::years
