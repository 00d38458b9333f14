#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qalvor {

namespace accounting {
struct BalanceSheet;
}

// The balance sheet tab: the assets on the right half, the liabilities and the owners' equity on the
// left, every figure in a label, and the new school year's button.
class BalanceSheetTab : public QWidget {
    Q_OBJECT
public:
    explicit BalanceSheetTab(QWidget *parent = nullptr);

    void showSheet(const accounting::BalanceSheet &sheet);
    QPushButton *newYearButton() const { return m_newYear; }

private:
    void set(const QString &label, const QString &text);

    QHash<QString, QLabel *> m_labels;
    QPushButton *m_newYear; // Command8
};

} // namespace qalvor
