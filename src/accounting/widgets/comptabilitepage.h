#pragma once

#include <QWidget>

namespace qalvor {

class AppContext;
class BalanceSheetTab;

// The accounting page: the page period on its top bar and seven tabs, the first of them the class
// revenue. The new school year opens from its balance sheet tab.
class ComptabilitePage : public QWidget {
    Q_OBJECT
public:
    explicit ComptabilitePage(AppContext &context, QWidget *parent = nullptr);

    // Where the program adds the new school year's panel.
    BalanceSheetTab *balanceSheetTab() const { return m_balanceSheet; }

private:
    BalanceSheetTab *m_balanceSheet = nullptr;
};

} // namespace qalvor
