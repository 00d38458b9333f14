#pragma once

#include "students/studentrecord.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace qalvor {

class AppContext;
class ProgressRamp;

// The record tab of the students page: one stored student's record, opened by serial, corrected
// (moved to another class or number included) and deleted.
class RecordPanel : public QWidget {
    Q_OBJECT
public:
    RecordPanel(AppContext &context, QWidget *parent);

    // The active classes of the class box.
    void setClasses(const QStringList &names);
    // Opens the student of the typed serial; when none is stored, shows the not-stored message and
    // gives false.
    bool open(const QString &typedSerial);
    // The opened student's serial; empty before the first open.
    QString openedSerial() const { return m_opened.ser; }

signals:
    // After an open and a save: the class, number and name the other tabs work on.
    void studentShown(const QString &cla, const QString &num, const QString &nom);
    // The deletion's popup is over: the student is gone from the page.
    void studentDeleted();

private:
    void classChosen();
    void save();
    void remove();
    void attachPhoto();
    void clearPhoto();
    void showPhoto(const QByteArray &bytes);
    QByteArray defaultPhoto() const;
    students::record::RecordEntry trimmedEntry();
    bool photoChecksPass(const students::record::RecordEntry &entry);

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
    QLabel *m_photo;
    QProgressBar *m_bar;
    ProgressRamp *m_ramp;
    // The opened student: his row's key and serial.
    students::record::StudentRow m_opened;
    // The photograph the next save stores: the value read at the opening or the chosen file's bytes;
    // empty when the panel holds none, and the save then stores the default picture of the sex.
    QByteArray m_photoBytes;
};

} // namespace qalvor
