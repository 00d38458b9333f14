#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qalvor::students {

// The photograph a panel shows and its next save stores: the picture's bytes, never a file name.
// No photograph when empty; a save then stores the default picture of the student's sex.
struct PanelPhoto {
    QByteArray bytes;
    bool isEmpty() const { return bytes.isEmpty(); }
};

// What one handler of the students page leaves for another: the keys and values of the opened
// student, the chosen classes and the photograph being edited. Typed, held by the page, never shown.
struct StudentsPageState {
    // Class number of the class chosen on the record panel.
    std::optional<qint64> recordClassNumber;
    PanelPhoto photo;
    // The student opened in the record panel: his row's key and serial.
    std::optional<qint64> openedKey;
    QString openedSerial;
    // The absence row chosen in the register.
    std::optional<qint64> chosenAbsence;
    // The opened student's absence hours, as the report card takes them.
    QString absenceHours;
    // Place (1 to 10) of the student being added to the entry-card sheet.
    int cardPlace = 0;
    // The class worked on by the marks (chosen on the class tab, or the opened student's): its class
    // number, its number of subjects, the subjects' class number and the chosen subject's coefficient
    // as stored.
    std::optional<qint64> marksClassNumber;
    int subjectCount = 0;
    std::optional<qint64> subjectsClassNumber;
    QString subjectCoefficient;
    // Which report the page's shared print wait opens; 0 when the page loads.
    int printKind = 0;
};

} // namespace qalvor::students
