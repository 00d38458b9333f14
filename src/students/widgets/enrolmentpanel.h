#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qalvor {

class AppContext;

// The new-student panel: the class and number in class, the identity, the serial as a barcode and
// the photograph of a student being enrolled.
class EnrolmentPanel : public QWidget {
    Q_OBJECT
public:
    EnrolmentPanel(AppContext &context, QWidget *parent);

    // The active classes to choose from; none is chosen afterwards.
    void setClassNames(const QStringList &names);
    // The two sexes, "ذكر" chosen.
    void resetSexes();

private:
    AppContext &m_context;
    QComboBox *m_class;
    QLineEdit *m_number;
    QLineEdit *m_name;
    QComboBox *m_sex;
    QLineEdit *m_phone;
    QLineEdit *m_nationalNumber;
    QLineEdit *m_birthPlace;
    QLineEdit *m_birthDate;
    QDateEdit *m_enrolled;
    QLabel *m_barcode;
    QLabel *m_count;
    QLabel *m_boys;
    QLabel *m_girls;
    QLabel *m_picture;
    QPushButton *m_attach;
    QPushButton *m_clear;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_next;
    QPushButton *m_close;
    QPushButton *m_entryCard;
    QProgressBar *m_bar;
};

} // namespace qalvor
