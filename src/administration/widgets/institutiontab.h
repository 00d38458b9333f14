#pragma once

#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qalvor {
class AppContext;
}

namespace qalvor::administration {

class ReadFailures;

// The tab "بيانات المؤسسة": the institution's name, the school year with its first and last day and
// the institution's percent. The year and its days lock once the year holds data.
class InstitutionTab : public QWidget {
    Q_OBJECT
public:
    InstitutionTab(AppContext &context, ReadFailures &failures, QWidget *parent);

    // Fills the tab from the stored settings and applies the settings lock. Throws DatabaseError.
    void fill();

private:
    void chooseYear();
    void proposeEndDate();
    void complementShare(int index);
    void save();

    AppContext &m_context;
    ReadFailures &m_failures;
    QPlainTextEdit *m_name;
    QComboBox *m_year;
    std::array<QLineEdit *, 2> m_shares;
    QDateEdit *m_start;
    QDateEdit *m_end;
    QPushButton *m_save;
    QLabel *m_an1;
    QLabel *m_an2;
};

} // namespace qalvor::administration
