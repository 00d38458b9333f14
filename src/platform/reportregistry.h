#pragma once

#include "platform/reportlayout.h"
#include "platform/reportrows.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// The fixed list of printed documents: each report has a name, the cards-database table it reads,
// the filters it accepts and a layout written in code.
namespace qalvor::reports {

enum class FilterField { Num, Numm, Rec };

// The column of the table a filter field selects on.
QString columnOf(FilterField field);

// None, or one of num = N, numm = N, rec = N with N a whole number: a typed value that is bound as a
// parameter, never a piece of a query.
class Filter {
public:
    Filter() = default;
    static Filter of(FilterField field, qint64 value);
    // From the text a page holds (a label, a receipt box); a text that is not a whole number gives a
    // filter that the report service refuses.
    static Filter fromText(FilterField field, const QString &number);

    bool isNone() const { return !m_field; }
    bool isValid() const { return m_valid; }
    std::optional<FilterField> field() const { return m_field; }
    qint64 value() const { return m_value; }

private:
    std::optional<FilterField> m_field;
    qint64 m_value = 0;
    bool m_valid = true;
};

// How a report reads its table: whole before it is laid out, or a page's rows at a time as each page
// is laid out, so that a report of a whole year neither waits for nor holds all of its rows.
enum class Reading { Whole, ByPage };

struct ReportInput {
    Heading heading;
    // Every row read Whole; only the first row (what a heading takes from it) read ByPage.
    Rows rows;
    // Read ByPage: the table's rows a run at a time, for the tables of the layout.
    ReadRows staged;
    // Pictures that go with the rows and are not stored in the table (the photographs of cards), as
    // encoded image bytes, in the order the layout expects.
    QList<QByteArray> pictures;
};

using Layout = Document (*)(const QString &name, const ReportInput &input);

struct Definition {
    QString name;
    QString table; // in the cards database
    QString title;
    QList<FilterField> filters; // the filters the report accepts; none always is
    Layout layout;
    Reading reading = Reading::Whole;
    // What the office is told when the filter selects no row, in place of a blank page; empty where a
    // report with no row still has something to say (a list that is empty).
    QString refusedWhenEmpty = {};
};

class Registry {
public:
    void add(Definition definition);
    // nullptr for a name that is not a report.
    const Definition *find(const QString &name) const;

private:
    QList<Definition> m_definitions;
};

} // namespace qalvor::reports
