#pragma once

#include <QHash>
#include <QWidget>

class QHBoxLayout;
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
    // A figure label's text, as the sheet shows it.
    QString figure(const QString &label) const;
    // The new school year's panel sits under its button.
    void addNewYearPanel(QWidget *panel);

private:
    void set(const QString &label, const QString &text);

    QHash<QString, QLabel *> m_labels;
    QPushButton *m_newYear; // Command8
    QHBoxLayout *m_footer;
};

} // namespace qalvor
