#include "core/schemadefinition.h"

#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace qalvor::schema {
namespace {

using Columns = std::vector<Column>;

constexpr Column autoNumber(const char *name) { return {name, ColumnType::AutoNumber}; }
constexpr Column text(const char *name) { return {name, ColumnType::Text}; }
constexpr Column integer(const char *name) { return {name, ColumnType::Integer}; }
constexpr Column decimal(const char *name) { return {name, ColumnType::Decimal}; }
constexpr Column date(const char *name) { return {name, ColumnType::Date}; }
constexpr Column blob(const char *name) { return {name, ColumnType::Blob}; }
// Text columns that name a class or a subject of the row's class: a rename reaches them.
constexpr Column className(const char *name) { return {name, ColumnType::Text, Names::Class}; }
constexpr Column subjectName(const char *name) { return {name, ColumnType::Text, Names::Subject}; }

Index on(std::initializer_list<const char *> columns) { return Index{columns}; }
Index uniqueOn(std::initializer_list<const char *> columns) { return Index{columns, true}; }

// Generated column names must outlive every table: they are kept here for the whole run. A deque
// never moves its elements, so the pointers handed out stay valid.
const char *keep(std::string name)
{
    static std::mutex guard;
    static std::deque<std::string> names;
    const std::lock_guard lock(guard);
    return names.emplace_back(std::move(name)).c_str();
}

Columns join(std::initializer_list<Columns> parts)
{
    Columns all;
    for (const Columns &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// prefix + n for n = first..last: obs1..obs20, cof0..cof15, dv1..dv10 …
Columns numbered(const char *prefix, int first, int last, ColumnType type)
{
    Columns columns;
    for (int n = first; n <= last; ++n)
        columns.push_back({keep(prefix + std::to_string(n)), type});
    return columns;
}

// Timetable row: the weekly cells col11..col74 (day 1-7 from Monday, slot 1-4), then the cells of
// an older three-slot week sa1..je3, then the hourly cells j18..j723 (day 1-7 from Sunday, hour
// 8-23). Only the weekly cells are used; the others keep the row's layout complete.
Columns timetableCells()
{
    Columns columns;
    for (int day = 1; day <= 7; ++day)
        for (int slot = 1; slot <= 4; ++slot)
            columns.push_back(text(keep("col" + std::to_string(day) + std::to_string(slot))));
    for (const char *day : {"sa", "di", "lu", "ma", "me", "je"})
        for (int slot = 1; slot <= 3; ++slot)
            columns.push_back(text(keep(day + std::to_string(slot))));
    for (int day = 1; day <= 7; ++day)
        for (int hour = 8; hour <= 23; ++hour)
            columns.push_back(text(keep("j" + std::to_string(day) + std::to_string(hour))));
    return columns;
}

// The 20 subject blocks of a report card, in the class's subject order. Exams are kept as typed
// (a word counts as no mark); the computed figures are numbers.
Columns reportCardBlocks()
{
    Columns columns;
    for (int k = 1; k <= 20; ++k) {
        const std::string n = std::to_string(k);
        columns.push_back(subjectName(keep("mat" + n)));
        columns.push_back(decimal(keep("cof" + n)));
        columns.push_back(decimal(keep("md" + n)));
        columns.push_back(text(keep("e1" + n)));
        columns.push_back(text(keep("e2" + n)));
        columns.push_back(text(keep("e3" + n)));
        columns.push_back(decimal(keep("mm" + n)));
    }
    return columns;
}

// The ten places of the entry-card sheet: cla1, mtr1, nom1, ser1, cla2 … ser10.
Columns cardSheetPlaces()
{
    Columns columns;
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        columns.push_back(className(keep("cla" + n)));
        for (const char *field : {"mtr", "nom", "ser"})
            columns.push_back(text(keep(field + n)));
    }
    return columns;
}

// Weights cof0..cof3, six (upper, lower) range pairs cof4..cof15, the Arabic then the French
// appreciations, and one spare column: 29 columns, since the new-year opening copies positions 0-28.
Columns coefficientTable()
{
    return join({numbered("cof", 0, 15, ColumnType::Decimal),
                 {text("tex9"), text("tex12"), text("tex15"), text("tex18"), text("tex19"), text("tex20")},
                 numbered("tex", 21, 26, ColumnType::Text),
                 {text("rsv")}});
}

std::vector<Table> buildYearTables()
{
    return {
        Table{.name = "Tclasses",
              .columns = {autoNumber("aut"), text("cla"), integer("num"), text("act")},
              .orderBy = "cla",
              .indexes = {on({"cla"})}},
        Table{.name = "Tmatiers",
              .columns = {autoNumber("aut"), className("cla"), text("mat"), decimal("cof"), integer("nbr"), integer("nme")},
              .orderBy = "aut",
              .indexes = {on({"cla", "mat"})}},
        Table{.name = "Templois",
              .columns = join({{className("cla")}, timetableCells()}),
              .indexes = {on({"cla"})}},
        // The photograph comes last, so that a roster or a scan reading the other fields never walks
        // through its bytes; every reader names its columns. A student is looked up by his serial as
        // typed or by its value: the third index is on the value.
        Table{.name = "Tetudiants",
              .columns = {autoNumber("aut"), className("cla"), text("num"), text("nom"), text("sex"), text("tel"),
                          text("adr"), text("ser"), date("dat"), text("act"), blob("pho")},
              .indexes = {on({"cla", "num"}), on({"ser"}), on({"CAST(ser AS INTEGER)"}), on({"tel"})}},
        // Copied by position into the next year: ann, dat and dtf must stay at 9, 11 and 12.
        Table{.name = "Tseries",
              .columns = {text("eco"), decimal("pou"), integer("num"), integer("mtr"), integer("nes"),
                          decimal("cca"), integer("ord"), integer("rec"), integer("cdc"), text("ann"),
                          text("rsv"), date("dat"), date("dtf")}},
        // Marks stay text as typed: "0" is a mark, "0.0" or a word is not.
        Table{.name = "Tnotes",
              .columns = join({{className("cla"), text("num"), subjectName("mat")},
                               numbered("de", 1, 10, ColumnType::Text),
                               numbered("ex", 1, 3, ColumnType::Text),
                               {decimal("md"), decimal("mm"), decimal("tot"), text("nom"), text("ser"),
                                decimal("cof"), integer("nbr"), integer("nme")}}),
              .indexes = {uniqueOn({"cla", "num", "mat"}), on({"ser"})}},
        Table{.name = "Tcoffdevoirs", .columns = coefficientTable()},
        Table{.name = "Tcoffdevoirs1", .columns = coefficientTable()},
        // Hours stay as chosen ("00" counts as 24).
        Table{.name = "Tabsences",
              .columns = {autoNumber("aut"), className("cla"), text("num"), text("nom"), date("dat"), text("hr1"),
                          text("hr2"), decimal("nbr"), subjectName("mat"), text("rem")},
              .indexes = {on({"cla", "num"})}},
        // A teacher is looked up by his serial as typed or by its value: the second index is on the value.
        Table{.name = "Tprofesseurs",
              .columns = {autoNumber("aut"), text("ser"), text("nom"), text("tel"), text("mat"), date("dat"),
                          text("adr"), text("act")},
              .indexes = {on({"ser"}), on({"CAST(ser AS INTEGER)"})}},
        // The rate, bonuses and arrears stay as typed; nbr and tot are exact numbers in shortest form.
        Table{.name = "Tpresences",
              .columns = {autoNumber("aut"), text("ser"), text("nom"), text("cas"), text("he1"), text("he2"),
                          decimal("nbr"), className("cla"), decimal("mon"), decimal("tot"), date("dat"), text("moi"),
                          decimal("prm"), decimal("rtr"), integer("mois")},
              .orderBy = "mois",
              .indexes = {on({"mois"}), on({"ser"}), on({"cla"}), on({"dat"}),
                          on({"cla", "mois", "moi", "cas", "tot", "prm", "rtr", "nbr"})}},
        // Copied by position into the next year.
        Table{.name = "Tcodes",
              .columns = {autoNumber("aut"), integer("cod"), text("dec"), text("cas"), text("der")},
              .indexes = {on({"cod"})}},
        // Receipt numbers are compared as text.
        Table{.name = "Tcompteetudiants",
              .columns = {autoNumber("aut"), text("ser"), className("cla"), text("num"), text("nom"), decimal("fra"),
                          decimal("man"), text("cas"), text("rec"), text("moi"), decimal("mon"), decimal("pay"),
                          decimal("res"), integer("mois"), date("dat")},
              .indexes = {on({"ser"}), on({"rec"}), on({"cla", "moi"}), on({"CAST(ser AS INTEGER)"}),
                          on({"cla", "mois", "pay", "moi"}), on({"moi", "dat", "cla", "mois", "pay"}),
                          on({"mois", "cla", "pay", "moi"}), on({"cla"})}},
        Table{.name = "Trecus",
              .columns = {integer("aut"), text("rec"), text("ser"), className("cla"), text("num"), text("nom"),
                          decimal("mon"), text("mois"), date("dat"), text("cas")},
              .orderBy = "aut",
              .indexes = {on({"aut"}), uniqueOn({"rec"}), on({"ser"}), on({"CAST(ser AS INTEGER)"}), on({"dat"})}},
        // aut is the copy of aun that every page row of the operation carries; an opening line has
        // the code "0000", so codes stay text here.
        Table{.name = "Tcaisse",
              .columns = {autoNumber("aun"), integer("aut"), text("cod"), text("dec"), text("mem"), decimal("mon"),
                          text("cas"), date("dat"), text("heu"), text("ger"), text("com"), text("act")},
              .indexes = {on({"aut"}), on({"dat"})}},
        // aut is the cash line an entry books, so that its reversal swaps that very entry; a
        // reversal's own entry books no line and leaves it empty.
        Table{.name = "Tjournal",
              .columns = {integer("ord"), text("dem"), text("com"), decimal("cre"), decimal("deb"), text("dec"),
                          date("dat"), text("heu"), text("ger"), integer("aut")},
              .indexes = {on({"ord"}), on({"dat"}), on({"aut"})}},
        Table{.name = "Tpayprofesseurs",
              .columns = {integer("aut"), text("ser"), text("nom"), decimal("mon"), date("dat"), text("heu"),
                          text("ger")},
              .indexes = {on({"aut"}), on({"ser"})}},
        Table{.name = "Tdepenses",
              .columns = {integer("aut"), text("dec"), decimal("mon"), date("dat"), text("heu"), text("ger"),
                          text("com")},
              .indexes = {on({"aut"}), on({"dat"}), on({"dat", "mon"})}},
        Table{.name = "Tpartenaires",
              .columns = {autoNumber("aut"), integer("mtr"), text("nom"), decimal("pou"), text("tel"), text("act"),
                          text("mot")},
              .indexes = {on({"mtr"})}},
        Table{.name = "Tpaypartenaires",
              .columns = {integer("aut"), integer("mtr"), text("nom"), decimal("mon"), text("Mod"), date("dat"),
                          text("heu")},
              .indexes = {on({"aut"}), on({"mtr"})}},
        Table{.name = "Tbank",
              .columns = {integer("aut"), text("dec"), text("Mod"), decimal("mon"), date("dat"), text("heu"),
                          text("ger"), text("act")},
              .indexes = {on({"aut"}), on({"dat"})}},
        // The amount of a quick entry is stored as typed, number or not.
        Table{.name = "Tcontrolerecu",
              .columns = {autoNumber("aut"), text("rec"), text("mon"), date("dat"), text("act")},
              .indexes = {on({"rec"}), on({"dat"})}},
        Table{.name = "Tannees",
              .columns = {text("ann"), integer("an1"), integer("an2")},
              .indexes = {on({"ann"})}},
        // Copied by position into the next year.
        Table{.name = "Tutilisateurs",
              .columns = {autoNumber("aut"), text("uti"), text("mot"), integer("Dir"), integer("par"),
                          integer("cla"), integer("etu"), integer("pro"), integer("cai"), integer("com"),
                          integer("Arc")},
              .indexes = {on({"uti"})}},
        Table{.name = "Tfonctionnaires",
              .columns = {autoNumber("mtr"), text("nom"), text("tel"), text("foc")},
              .orderBy = "mtr",
              .countsAsRecords = false},
        Table{.name = "Tpayfonctionnaires",
              .columns = {integer("mtr"), integer("aut"), text("nom"), date("dat"), text("heu"), decimal("mon"),
                          text("cas"), integer("moi"), text("ger")},
              .orderBy = "aut",
              .indexes = {on({"aut"}), on({"mtr"})},
              .countsAsRecords = false},
    };
}

// Print staging tables hold what a page showed when it printed; the report reads them in the order
// they were written, which is the order of the page's grid.
std::vector<Table> buildCardsTables()
{
    return {
        // Written as the marks pages show the values; numm is the class number the whole-class
        // reports filter on, ran the rank (padded to three digits before the results list).
        Table{.name = "Tbulletin",
              .columns = join({{autoNumber("num"), integer("numm"), className("cla"), text("mtr"), text("nom"),
                                text("ser"), text("eco"), text("ann"), date("dat"), decimal("moy"), text("mena"),
                                text("menf"), text("ran"), decimal("Abs")},
                               numbered("obs", 1, 20, ColumnType::Text),
                               reportCardBlocks()}),
              .indexes = {uniqueOn({"cla", "mtr"}), on({"ser"}), on({"numm"})}},
        // The birth date is free text as typed.
        Table{.name = "Tnni",
              .columns = {autoNumber("aut"), text("ser"), text("nni"), text("liu"), text("dat"), className("cla"),
                          text("num"), date("dti"), text("nom"), text("sex"), text("tel"), integer("ncla")},
              .orderBy = "aut",
              .indexes = {on({"ser"})}},
        // Receipt print rows; the print filters on rec, so several rows may share one.
        Table{.name = "Trecus",
              .columns = {text("rec"), text("ser"), className("cla"), text("num"), text("nom"), decimal("mon"),
                          text("mois"), date("dat"), text("cas"), text("ann"), text("eco"), decimal("res"),
                          text("tel"), text("obs")},
              .indexes = {on({"rec"}), on({"ser"}), on({"CAST(ser AS INTEGER)"})}},
        // The single row of the ten-card sheet, only ever updated in place.
        Table{.name = "Tcartes", .columns = join({{text("eco"), text("ann")}, cardSheetPlaces()})},
        Table{.name = "Tcarts",
              .columns = {className("cla"), text("num"), date("dat"), text("nom"), text("tel"), text("adr"),
                          text("ser"), text("eta"), text("ann")}},
        Table{.name = "Tetudiants",
              .columns = {className("cla"), text("num"), text("nom"), text("ser"), text("tel"), text("adr")}},
        Table{.name = "Tnotesmat",
              .columns = join({{className("cla"), subjectName("mat"), text("pro"), text("num"), text("nom"), decimal("cof")},
                               numbered("dv", 1, 10, ColumnType::Text),
                               {decimal("mdv"), text("ex1"), text("ex2"), text("ex3"), decimal("mmt"),
                                decimal("tot")}})},
        Table{.name = "Tprofesseurs",
              .columns = {text("ser"), text("nom"), text("tel"), text("mat"), date("dat"), text("adr")}},
        Table{.name = "Tpresencesh",
              .columns = {text("nom"), text("ser"), date("dat1"), date("dat2"), date("dat"), className("cla"),
                          text("de"), text("a"), decimal("nbr"), decimal("mon"), decimal("tot"), decimal("prm"),
                          decimal("rtr"), decimal("tos")}},
        Table{.name = "Tpresencesm",
              .columns = {text("nom"), text("ser"), date("dat1"), date("dat2"), date("dat"), className("cla"),
                          text("moi"), decimal("mon"), decimal("tot"), decimal("prm"), decimal("rtr"),
                          decimal("tos")}},
        Table{.name = "Tpresencesp",
              .columns = {text("nom"), text("ser"), date("dat1"), date("dat2"), date("dat"), className("cla"),
                          text("moi"), decimal("nbr"), decimal("prm"), decimal("rtr"), decimal("tos")}},
        Table{.name = "Tetudpaspaye",
              .columns = {className("cla"), text("moi"), text("num"), text("nom"), text("ser"), text("tel"),
                          text("adr")}},
        Table{.name = "Tprofpaspaye",
              .columns = {text("nom"), text("ser"), date("dat1"), date("dat2"), date("dat"), text("heu"),
                          decimal("mon"), decimal("tos")}},
        // moi is the month number here, not its name.
        Table{.name = "Tprofpourcentage",
              .columns = {text("nom"), text("ser"), decimal("pou"), decimal("tos"), integer("moi"), className("cla"),
                          decimal("etu"), decimal("pro"), decimal("res"), decimal("eta"), decimal("bil"),
                          decimal("hec"), decimal("ppr"), decimal("hep"), decimal("dus")}},
        Table{.name = "Tpayprof",
              .columns = {date("dat1"), date("dat2"), text("ser"), text("nom"), decimal("dus"), decimal("pay"),
                          decimal("res"), decimal("tdu"), decimal("tpy"), decimal("trs")}},
        // A line received from the cash box fills dtr/mor, a line paid in fills dtp/mop; cas is the
        // balance word, cre the balance.
        Table{.name = "Trecpaypartenaires",
              .columns = {text("nom"), text("tel"), date("dat1"), date("dat2"), decimal("mpay"), decimal("mrec"),
                          date("dtr"), decimal("mor"), date("dtp"), decimal("mop"), text("cas"), decimal("cre")}},
        Table{.name = "Tdepenses",
              .columns = {date("dat1"), date("dat2"), decimal("tos"), text("dec"), decimal("mon"), text("com"),
                          date("dat")}},
        // A deposit fills ded/Mod/dad (Mod is its amount), a withdrawal der/mor/dar.
        Table{.name = "Tbanks",
              .columns = {date("dat1"), date("dat2"), decimal("dep"), decimal("Ret"), decimal("cre"), text("ded"),
                          decimal("Mod"), date("dad"), text("der"), decimal("mor"), date("dar")}},
        Table{.name = "Tcaisses",
              .columns = {text("dec"), decimal("mon"), date("dat"), text("heu"), text("ger"), decimal("crp"),
                          decimal("cra"), decimal("moe"), decimal("mos"), decimal("dif"), date("dat1"),
                          date("dat2")}},
    };
}

std::vector<Table> buildYearListTables()
{
    return {
        Table{.name = "Tannees", .columns = {text("ann"), text("act"), text("sup")}},
        Table{.name = "Tannesssuprimees",
              .columns = {autoNumber("num"), text("ann"), text("nom"), date("dat"), text("heu")}},
    };
}

} // namespace

const std::vector<Table> &yearTables()
{
    static const std::vector<Table> tables = buildYearTables();
    return tables;
}

const std::vector<Table> &cardsTables()
{
    static const std::vector<Table> tables = buildCardsTables();
    return tables;
}

const std::vector<Table> &yearListTables()
{
    static const std::vector<Table> tables = buildYearListTables();
    return tables;
}

} // namespace qalvor::schema
