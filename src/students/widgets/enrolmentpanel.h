#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qalvor {

class AppContext;
class BarcodeLabel;
class ProgressRamp;

namespace students {
enum class FormField;
struct EnrolmentForm;
struct StudentsPageState;
}

// The new-student panel: the class and number in class, the identity, the serial as a barcode and
// the photograph of a student being enrolled.
class EnrolmentPanel : public QWidget {
    Q_OBJECT
public:
    EnrolmentPanel(AppContext &context, students::StudentsPageState &state, QWidget *parent);

    // The active classes to choose from; none is chosen afterwards.
    void setClassNames(const QStringList &names);
    // The two sexes, "ذكر" chosen.
    void resetSexes();
    // A new student from scratch: empty boxes, no photograph, the next serial; shows the panel unless
    // no serial can be given.
    void startNew();

signals:
    // The one-student tab's serial box must be emptied (which closes an opened student).
    void serialBoxToEmpty();

private:
    students::EnrolmentForm form() const;
    // The number proposed in the chosen class and the class's counts.
    void proposeNumber();
    // The next serial into the barcode; shows the panel. A serial that cannot be given is refused with
    // its message and keeps the save disabled.
    void showNextSerial();
    void nextStudent();
    void cancel();
    void save();
    void attachPhoto();
    void clearPhoto();
    void showPhoto();
    // Puts the trimmed texts back into their boxes.
    void trimBoxes();
    void focusOn(students::FormField field);
    // Enables or disables the entry boxes and the buttons a save locks.
    void setEditable(bool editable);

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
    ProgressRamp *m_ramp;
    // The serial the panel shows and its save stores; none when it could not be given.
    std::optional<QString> m_serial;
};

} // namespace qalvor
