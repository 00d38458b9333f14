#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace qalvor {

class AppContext;
class BarcodeLabel;
class ProgressRamp;

namespace students {
struct StudentsPageState;
namespace record {
struct RecordEntry;
}
}

// The record tab of the students page: one stored student's record, opened by serial, corrected
// (moved to another class or number included) and deleted.
class RecordPanel : public QWidget {
    Q_OBJECT
public:
    RecordPanel(AppContext &context, students::StudentsPageState &state, QWidget *parent);

    // The active classes of the class box; none is chosen afterwards.
    void setClassNames(const QStringList &names);
    // Opens the student of the typed serial; when none is stored, shows the not-stored message and
    // gives false.
    bool open(const QString &typedSerial);
    // The national-number box as it stands, saved or not.
    QString nationalNumber() const;

signals:
    // After an open and a save: the class, number and name the other tabs of the student work on.
    void studentShown(const QString &cla, const QString &num, const QString &nom);
    // The deletion's popup is over: the student is gone from the page.
    void studentDeleted();

private:
    void classChosen();
    void save();
    void remove();
    void attachPhoto();
    void clearPhoto();
    void showPhoto();
    students::record::RecordEntry trimmedEntry();
    void trimBoxes();

    AppContext &m_context;
    students::StudentsPageState &m_state;
    QComboBox *m_class;
    QLineEdit *m_number;
    QLineEdit *m_name;
    QComboBox *m_sex;
    QLineEdit *m_phone;
    QLineEdit *m_nationalNumber;
    QLineEdit *m_birthPlace;
    QLineEdit *m_birthDate;
    QDateEdit *m_enrolled;
    BarcodeLabel *m_barcode;
    QLabel *m_picture;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
};

} // namespace qalvor
