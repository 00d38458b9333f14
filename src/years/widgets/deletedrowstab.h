#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QTableWidget;

namespace qalvor {
class AppContext;
class ProgressRamp;
} // namespace qalvor

namespace qalvor::years {

// What tells the deleted students' tab from the deleted teachers' tab.
struct DeletedTabKind {
    const char *panel;
    const char *show;
    const QString &showText;
    const char *grid;
    QStringList headers; // of the three shown columns, after the hidden key
    QList<int> widths;
    std::array<const char *, 3> labels; // of the chosen row's three shown cells
    std::array<QString, 3> captions;
    const char *image;
    const char *restore;
    const QString &restoreText;
    const char *bar;
    // The rows: key, then the three shown cells. Nothing when refused.
    std::function<std::optional<QList<QStringList>>(AppContext &)> list;
    // The chosen row's picture; none when it has none.
    std::function<QByteArray(AppContext &, qint64 key)> picture;
    std::function<bool(AppContext &, std::optional<qint64> key)> restoreRow;
};

// A sub-tab of "استرجاع المحذوفات" that lists deleted rows, shows the one chosen and restores it.
class DeletedRowsTab : public QWidget {
    Q_OBJECT
public:
    DeletedRowsTab(AppContext &context, DeletedTabKind kind, QWidget *parent);

private:
    void showList();
    void choose(int row);
    void restore();
    void finishRestore();

    AppContext &m_context;
    DeletedTabKind m_kind;
    QTableWidget *m_grid;
    std::array<QLabel *, 3> m_chosen{};
    QLabel *m_image;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    QList<QStringList> m_rows;
    std::optional<qint64> m_key;
};

} // namespace qalvor::years
