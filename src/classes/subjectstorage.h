#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// The subjects table Tmatiers: the subjects of each class, read in order of insertion (aut), which
// gives each subject its position 1 to 20 on the report card.
namespace qalvor::classes {

struct SubjectRow {
    qint64 key = 0;      // aut
    QString className;   // cla
    QString name;        // mat
    QString coefficient; // cof
    QString count;       // nbr: the class's count of subjects
    QString classNumber; // nme
};

// The subjects of a class in order of insertion.
QList<SubjectRow> subjectsOfClass(const Database &db, const QString &className);
// The subjects of every class, in order of insertion.
QList<SubjectRow> allSubjects(const Database &db);
int subjectCount(const Database &db, const QString &className);
std::optional<SubjectRow> subjectByKey(const Database &db, qint64 aut);
// Whether a subject of the class, other than the row with the given key (0: none), bears the name.
bool subjectNameTaken(const Database &db, const QString &className, const QString &name, qint64 exceptAut = 0);
// 1 plus the number of subjects of the same class added before it.
int subjectPosition(const Database &db, const SubjectRow &subject);

void insertSubject(const Database &db, const QString &className, const QString &mat, const QString &cof, int nbr,
                   qint64 classNumber);
// Writes name, coefficient and count of the row; class and class number stay.
void updateSubject(const Database &db, qint64 aut, const QString &mat, const QString &cof, int nbr);
void removeSubject(const Database &db, qint64 aut);
void setClassSubjectCount(const Database &db, const QString &className, int nbr);

} // namespace qalvor::classes
