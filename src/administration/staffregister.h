#pragma once

#include <QString>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The staff register's rules: the checks and the write of a save, and the deletion of a member.
namespace qalvor::administration {

struct StaffForm {
    QString name;
    QString phone;
    QString job;
    // The member loaded for editing; none while a new member is entered.
    std::optional<qint64> key;
};

// The three boxes on one line, without blanks at either end.
StaffForm trimmed(StaffForm form);

struct StaffRefusal {
    enum class Field { Name, Phone, Job };
    QString message;
    Field focus;
};

// Checks the trimmed form, then in one transaction changes the loaded member in place, or adds a new
// member when none is loaded (or he has gone meanwhile). Gives the refusal, or nothing when stored.
// Throws DatabaseError with nothing written.
std::optional<StaffRefusal> saveStaff(YearDatabase &year, const StaffForm &form);

// Removes the member's row in one transaction; his pay rows, cash and journal lines stay. False when he
// had already gone. Throws DatabaseError.
bool deleteStaff(YearDatabase &year, qint64 mtr);

} // namespace qalvor::administration
