#pragma once

#include "students/markentry.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace qalvor {
class AppContext;
class Database;
namespace test {
class TestFolder;
}
}

// A school year for the marks tests: class "A" (number 1 in the class table) with the subjects and
// coefficients given, the default coefficient table (weights 1/1/1/1, ranges 20-16-14-12-10-8-(-1)),
// and the cards database attached.
namespace qalvor::test {

struct MarksYear {
    explicit MarksYear(const QList<QPair<QString, QString>> &subjects = {{"رياضيات", "3"}, {"فيزياء", "2"}, {"عربية", "1"}});
    ~MarksYear();

    const Database &db() const;
    AppContext &context() const { return *m_context; }

    // Student number n of class A, named and serialled after n.
    students::OpenedStudent student(const QString &number = QStringLiteral("1"),
                                    const QString &className = QStringLiteral("A")) const;
    // Types one answer into a column of the subject's row.
    students::MarkEntryResult enter(const QString &subject, int column, const QString &answer,
                                    const students::OpenedStudent &who) const;
    students::MarkEntryResult enter(const QString &subject, int column, const QString &answer) const
    {
        return enter(subject, column, answer, student());
    }

    // Sets the stored weights cof0..cof3.
    void setWeights(const QStringList &weights) const;
    // A marks row written as another page or an older program would: fields by name.
    void storeMarks(const QString &cla, const QString &num, const QString &mat, const QStringList &tests,
                    const QStringList &exams, const QString &cof) const;
    // A marks row as an import or an older program leaves it: a tests average, subject average and
    // total (md, mm, tot) with no tests behind them, and the exams given.
    void storeAverages(const QString &cla, const QString &num, const QString &mat, const QString &cof,
                       const QStringList &figures, const QStringList &exams = {}) const;
    // A report-card row with the fields given by name.
    void storeReportCard(const QString &cla, const QString &mtr, const QList<QPair<QString, QString>> &fields) const;

    // Field values of a stored row.
    QStringList marksRow(const QString &cla, const QString &num, const QString &mat, const QStringList &fields) const;
    QStringList reportCard(const QString &cla, const QString &mtr, const QStringList &fields) const;
    int count(const QString &table) const;

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AppContext> m_context;
};

// Column of test n (1-10) and exam n (1-3) in the marks grid.
int testColumn(int n);
int examColumn(int n);
// The seven field names of report-card block k.
QStringList blockFields(int k);

} // namespace qalvor::test
