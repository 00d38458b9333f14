#pragma once

#include <QWidget>

namespace qalvor {

class AppContext;

// The accounting page: the page period on its top bar and seven tabs, the first of them the class
// revenue.
class ComptabilitePage : public QWidget {
    Q_OBJECT
public:
    explicit ComptabilitePage(AppContext &context, QWidget *parent = nullptr);
};

} // namespace qalvor
