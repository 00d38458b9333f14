#pragma once

#include <QWidget>

#include <memory>

namespace qalvor {

class AppContext;

namespace administration {
class ReadFailures;
}

// The administration page `direction`: five tabs (annual report, users, partners, staff, institution),
// opened on the institution. It is the one page besides help that opens before the school year's
// start date is set, since the start date is set here.
class DirectionPage : public QWidget {
    Q_OBJECT
public:
    DirectionPage(AppContext &context, QWidget *parent);
    ~DirectionPage() override;

private:
    std::unique_ptr<administration::ReadFailures> m_failures;
};

} // namespace qalvor
