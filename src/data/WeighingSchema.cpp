/*
 * Describes every table and named query of the working, server and archive databases as SourceDef
 * lists, which SchemaBuilder turns into tables and views. Small helpers build FieldDefs by type
 * and reshape field lists by dropping, renaming and picking. The report queries build their WHERE
 * clauses as SQL text that reads the station's own filter row in sorgutable through one-row
 * subqueries. Date ranges and the station are written as @...@ markers, which the view builder
 * replaces with each engine's spelling. Each list is built once in a function-local static; find
 * looks a name up, and startupOrder gives the order in which openAll opens the datasets.
 */
#include "WeighingSchema.h"

#include "platform/Errors.h"

namespace WeighingSchema {
namespace {
// Each helper sets only the name and type (and the width for text), and the rest of the FieldDef
// keeps its default initialization.
FieldDef integer(const QString& name) {
    return {name, FieldType::Integer};
}
FieldDef small(const QString& name) {
    return {name, FieldType::SmallInt};
}
FieldDef text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}
// A plate: matched by equality everywhere, so it is stored in one form.
FieldDef plate() {
    FieldDef f = text(QStringLiteral("Plaka"), 10);
    // Every table and query that uses plate() gets this flag with the plate column.
    f.capitals = true;
    return f;
}
FieldDef memo(const QString& name) {
    return {name, FieldType::Memo};
}
FieldDef date(const QString& name) {
    return {name, FieldType::DateTime};
}
FieldDef money(const QString& name) {
    return {name, FieldType::Money};
}
FieldDef real(const QString& name) {
    return {name, FieldType::Float};
}

// A query column that reads and writes a base-table field under another name.
FieldDef renamed(FieldDef field, const QString& newName) {
    // The order matters: source takes the table name before name is overwritten, and swapped the
    // two would both hold the new name.
    field.source = field.name;
    field.name = newName;
    return field;
}
// A query column computed by an SQL expression: read-only.
FieldDef computed(FieldDef field, const QString& expression) {
    // createViewSql writes a computed source unquoted, as `<expression> AS <name>`, while a
    // renamed field's source is quoted as a column name.
    field.source = expression;
    field.computed = true;
    return field;
}

// isQuery stays false, so SchemaBuilder makes this with CREATE TABLE plus the surrogate key
// column.
SourceDef table(const QString& name, QList<FieldDef> fields) {
    SourceDef def;
    def.name = name;
    def.fields = std::move(fields);
    return def;
}

// A view over one base table, whose where, when non-empty, becomes the view's WHERE clause in
// createViewSql.
SourceDef query(const QString& name, const QString& base, QList<FieldDef> fields,
                const QString& where = {}, bool written = false) {
    SourceDef def;
    def.name = name;
    def.isQuery = true;
    def.baseTable = base;
    def.fields = std::move(fields);
    def.where = where;
    def.written = written;
    return def;
}

// One descending flag goes with the whole key list.
SourceDef ordered(SourceDef def, QStringList keys, bool descending = false) {
    def.orderBy = std::move(keys);
    def.descending = descending;
    return def;
}

// A listed name that is not among the fields is ignored.
QList<FieldDef> without(QList<FieldDef> fields, const QStringList& names) {
    fields.removeIf([&](const FieldDef& f) { return names.contains(f.name); });
    return fields;
}

// Matched fields keep their position, type and width, and renamed() keeps the table name as
// source, so the view reads the base column under the new name. Example: "Firma Adi" becomes a
// field named "Firma Adı" with source "Firma Adi".
QList<FieldDef> renaming(QList<FieldDef> fields, const QList<std::pair<QString, QString>>& map) {
    for (FieldDef& f : fields)
        for (const auto& [from, to] : map)
            if (f.name == from) f = renamed(f, to);
    return fields;
}

// The result follows the order of names rather than that of from; a name that is absent is
// skipped, and a name given twice appears twice.
QList<FieldDef> pick(const QList<FieldDef>& from, const QStringList& names) {
    QList<FieldDef> picked;
    for (const QString& name : names)
        for (const FieldDef& f : from)
            if (f.name == name) picked << f;
    return picked;
}

// Open weighings rename only the entry-side names, because they have no exit yet.
const QList<std::pair<QString, QString>> kOpenRenames = {{"Firma Adi", "Firma Adı"},
                                                         {"Mamul Adi", "Mamul Adı"},
                                                         {"Giris Tarihi", "Giriş Tarihi"},
                                                         {"Giris Tartisi", "Giriş Tartısı"}};
// The completed set adds the exit date and the exit weight. "ÇıkışTarihi" has no space, unlike its
// base column, and queries built from this list expose that name.
const QList<std::pair<QString, QString>> kCompleteRenames = {
    {"Firma Adi", "Firma Adı"},       {"Mamul Adi", "Mamul Adı"},
    {"Giris Tarihi", "Giriş Tarihi"}, {"Giris Tartisi", "Giriş Tartısı"},
    {"Cikis Tarihi", "ÇıkışTarihi"},  {"Cikis Tartisi", "Çıkış Tartısı"}};

// This one layout is shared by the four serial tables Comm, Comm2, CommKart and CommKart2.
QList<FieldDef> serialFields() {
    return {small("Port Nr"),    small("ItemIndx1"), integer("Baud Rate"), small("ItemIndx2"),
            small("Data Bit"),   small("ItemIndx3"), small("Stop Bit"),    small("ItemIndx4"),
            text("Parity", 1),   small("ItemIndx5"), small("MsgLen"),      small("ItemIndx6"),
            small("Start From"), small("ItemIndx7"), small("Take"),        small("ItemIndx8"),
            small("Find"),       small("ItemIndx9")};
}

// Shared by the Firmalar table and both company queries, so their columns stay alike; the tax
// number's width of 11 matches the weighing record's.
QList<FieldDef> companyFields() {
    return {integer("Firma Kodu"), text("Firma adi", 50), text("Vergi Dairesi", 30),
            text("Vergi No", 11), text("Adres", 120)};
}

// Shared by KartTartiSuresi and PlakaTartiSuresi.
QList<FieldDef> intervalLogFields() {
    return {integer("KartID"), plate(), date("TarihSaat"), text("Tarih", 10), text("Saat", 8)};
}

// The rows of the filter table that belong to the reading connection's station (@STATION@
// becomes each engine's spelling, see Connection::stationSql): stations sharing a database
// each read their own filter.
const QString kOwnStation = QStringLiteral("COALESCE(\"Istasyon\", '') = @STATION@");

// The report filter row, read by the report queries as a one-row subquery: the station's
// first row, as the screen edits the first row it finds.
QString filter(const QString& field) {
    // Example: filter("Plaka") gives (SELECT s."Plaka" FROM "sorgutable" s WHERE
    // COALESCE(s."Istasyon", '') = @STATION@ ORDER BY s."_id" LIMIT 1). With no row for the
    // station the subquery yields NULL, and a row with no station compares as ''.
    return QStringLiteral("(SELECT s.%1 FROM \"sorgutable\" s WHERE COALESCE(s.\"Istasyon\", '') "
                          "= @STATION@ ORDER BY s.\"_id\" LIMIT 1)")
        .arg(quoteName(field));
}
// "Any" when the filter field is empty, else equal.
QString optional(const QString& column, const QString& field) {
    // An empty or NULL filter value, which includes a missing filter row, makes the test true for
    // every row. Once a value is set, a row whose column is NULL never equals it and drops out.
    return QStringLiteral("(COALESCE(%1, '') = '' OR %2 = %1)").arg(filter(field), column);
}
// 'yyyy-mm-dd HH:MM' of a date field and a time text: compares the same on both engines.
QString stamp(const QString& dateColumn, const QString& timeColumn) {
    // The first ten characters of the date's text are its 'yyyy-mm-dd' part. A NULL time adds
    // nothing after the space, so such stamps sort before any time on the same day.
    return QStringLiteral("SUBSTR(CAST(%1 AS TEXT), 1, 10) || ' ' || COALESCE(%2, '')")
        .arg(dateColumn, timeColumn);
}
QString day(const QString& dateColumn) {
    return QStringLiteral("SUBSTR(CAST(%1 AS TEXT), 1, 10)").arg(dateColumn);
}
// "Cikis Tarihi" inside [from, from + one step): a range the date index answers. The
// @...@ markers become each engine's date arithmetic when the view is created.
QString exitDateRange(const QString& fromDay, const QString& toDay, const char* step) {
    // %1 is the first day, %2 the last day and %3 the step name that picks the DAY or MONTH
    // marker. The upper bound is one step past the last day and is exclusive, so the whole last
    // day or month is inside.
    return QStringLiteral("\"Cikis Tarihi\" >= @TS(%1)TS@ AND \"Cikis Tarihi\" < @%3+1(%2)%3+1@")
        .arg(fromDay, toDay, QLatin1String(step));
}
// One day, from its start to the start of the next.
QString inDay(const QString& dayText) {
    return exitDateRange(dayText, dayText, "DAY");
}
QString inMonth(const QString& monthYearText) {
    // The text is taken as month then year: characters 1-2 are the month and characters 4-7 the
    // year, rebuilt as that month's first day. Since from and to are the same day, the range
    // covers that one calendar month.
    const QString first =
        QStringLiteral("SUBSTR(%1, 4, 4) || '-' || SUBSTR(%1, 1, 2) || '-01'").arg(monthYearText);
    return exitDateRange(first, first, "MONTH");
}

// The six tests are joined with AND, so each filter that is set narrows the report on its own, and
// unset ones pass every row.
QString detailFilters() {
    return QStringList{optional("\"GC\"", "GC"),
                       optional("\"Plaka\"", "Plaka"),
                       optional("\"Sevk Yeri\"", "Sevk Yeri"),
                       optional("\"Operator\"", "Operator"),
                       optional("\"Firma Adi\"", "Firma Adi"),
                       optional("\"Mamul Adi\"", "Mamul Adi")}
        .join(" AND ");
}

// Monthly totals grouped by two names; `one` narrows to the filter row's name when set.
SourceDef monthlyTotals(const QString& name, bool byProduct, bool one) {
    // byProduct swaps which name leads: product reports group by product and then company, and
    // company reports the reverse. The output columns use the Turkish spellings.
    const QString first = byProduct ? "Mamul Adi" : "Firma Adi";
    const QString second = byProduct ? "Firma Adi" : "Mamul Adi";
    const QString firstOut = byProduct ? "Mamul Adı" : "Firma Adı";
    const QString secondOut = byProduct ? "Firma Adı" : "Mamul Adı";
    SourceDef def;
    def.name = name;
    def.isQuery = true;
    def.baseTable = "tartimyedek";
    // These fields name the output columns that the select below gives.
    def.fields = {text(firstOut, 50), text(secondOut, 50), real("ToplaNet"), money("ToplaUcret")};
    // Only completed weighings (Con '2') in the month of the filter row's AyYil count.
    QString where = inMonth(filter("AyYil")) + " AND \"Con\" = '2'";
    // The fee total is exact on both engines: SQLite sums integers of ten-thousandths and
    // PostgreSQL sums NUMERIC(19,4) (see FieldCodec).
    if (one) where += " AND " + quoteName(first) + " = " + filter(first);
    // Net is cast to DOUBLE PRECISION before summing, so ToplaNet is a float on both engines. NULL
    // nets and fees count as zero.
    def.select =
        QStringLiteral("SELECT %1 AS %2, %3 AS %4, "
                       "SUM(CAST(COALESCE(\"Net\", 0) AS DOUBLE PRECISION)) AS \"ToplaNet\", "
                       "SUM(COALESCE(\"Ucret\", 0)) AS \"ToplaUcret\" "
                       "FROM \"tartimyedek\" WHERE %5 GROUP BY %1, %3")
            .arg(quoteName(first), quoteName(firstOut), quoteName(second), quoteName(secondOut),
                 where);
    // The order keys are the output names, since rows come from the view.
    def.orderBy = {firstOut, secondOut};
    return def;
}

QList<SourceDef> buildWorking() {
    // A field added to weighingFields appears in both weighing tables and in each query built from
    // the whole record.
    const QList<FieldDef> record = weighingFields();
    // Used by SrgGenel, which leaves out the two ElOtoT columns.
    const QList<FieldDef> withoutHand = without(record, {"ElOtoT1", "ElOtoT2"});
    const QList<FieldDef> open = renaming(record, kOpenRenames);
    const QList<FieldDef> complete = renaming(record, kCompleteRenames);
    // Shared by the KartTanim table and the SrgKartTanimla query.
    const QList<FieldDef> cardFields = {text("KartID", 8),       plate(),
                                        integer("Firma Kodu"),   text("Firma adi", 50),
                                        integer("Mamul Kodu"),   text("Mamul Adi", 50),
                                        text("Sofor", 30),       text("Sevk Yeri", 30),
                                        date("Giris Tarihi"),    text("Giris Saati", 5),
                                        integer("Giris Tartisi")};
    // The base names are kept without renames, in the order listed here.
    const QList<FieldDef> detailFields =
        pick(record, {"Fis No", "Plaka", "Firma Adi", "Mamul Adi", "Irsaliye No", "Giris Tarihi",
                      "Cikis Tarihi", "Giris Tartisi", "Cikis Tartisi", "Net", "Ucret",
                      "Giris Saati", "Cikis Saati", "Operator", "Sofor", "Sevk Yeri", "Arac Tipi"});
    // Exit dates from the filter's start day through its end day, kept as a range the exit-date
    // index can answer.
    const QString days =
        exitDateRange(day(filter("Baslangic Tarihi")), day(filter("Bitis Tarihi")), "DAY");
    // Inside that range, the exit stamp must also lie between the start day with its start time
    // and the end day with its end time, compared as text. An unset start time counts as '00:00'
    // and an unset end time as '23:59'. Example: a start of '08:00' drops exits before eight on
    // the first day but keeps every hour of the later days.
    const QString period =
        days + QStringLiteral(" AND %1 >= %2 || ' ' || COALESCE(%3, '00:00') AND %1 <= "
                              "%4 || ' ' || COALESCE(%5, '23:59')")
                   .arg(stamp("\"Cikis Tarihi\"", "\"Cikis Saati\""),
                        day(filter("Baslangic Tarihi")), filter("Baslangic Saati"),
                        day(filter("Bitis Tarihi")), filter("Bitis Saati"));
    // A daily window over midnight: one night for each day from the start date to the end
    // date, from the start time of that day to the end time of the next. The evening part of
    // a night lies on its own day, the morning part on the next; the exit-date range around
    // both is what the date index answers.
    const QString fromDay = day(filter("Baslangic Tarihi"));
    // Example: times '22:00' to '06:00' over days D1 to D2. The outer range takes exits from D1 up
    // to the end of D2+1. An exit on D1..D2 counts at 22:00 or later, and an exit on D1+1..D2+1
    // counts from 00:00 to 06:00.
    const QString toDay = day(filter("Bitis Tarihi"));
    // The nested markers give two days after the end day. Each marker's open and close texts are
    // replaced separately, so the nesting becomes nested date arithmetic. A NULL time filter makes
    // its comparison NULL, so that part of the night matches nothing.
    const QString overnight =
        QStringLiteral("\"Cikis Tarihi\" >= @TS(%1)TS@ AND \"Cikis Tarihi\" < "
                       "@DAY+1(@DAY+1(%2)DAY+1@)DAY+1@ AND ("
                       "(\"Cikis Tarihi\" < @DAY+1(%2)DAY+1@ AND \"Cikis Saati\" >= %3) OR "
                       "(\"Cikis Tarihi\" >= @DAY+1(%1)DAY+1@ AND \"Cikis Saati\" BETWEEN "
                       "'00:00' AND %4))")
            .arg(fromDay, toDay, filter("Baslangic Saati"), filter("Bitis Saati"));
    // In these queries Con '2' selects completed weighings, '1' open ones (SrgTarti1) and 'i' the
    // rows of TartiIptal.
    const QString completed = "\"Con\" = '2'";
    // The columns of sorgutable, where each station has the filter row that filter() reads.
    // Istasyon holds the station and is matched through kOwnStation.
    const QList<FieldDef> filterFields = {plate(),
                                          text("Sevk Yeri", 30),
                                          text("Firma Adi", 50),
                                          text("Mamul Adi", 50),
                                          text("GC", 1),
                                          text("Operator", 30),
                                          date("Baslangic Tarihi"),
                                          date("Bitis Tarihi"),
                                          text("AyYil", 7),
                                          text("Baslangic Saati", 5),
                                          text("Bitis Saati", 5),
                                          text("Istasyon", 80)};
    // The overnight report also shows the times it filtered by, as two read-only columns computed
    // from the filter row.
    QList<FieldDef> overnightFields = detailFields;
    overnightFields << computed(text("Baslangic Saati", 5), filter("Baslangic Saati"))
                    << computed(text("Bitis Saati", 5), filter("Bitis Saati"));
    // Fields are picked by their renamed names, so the day and month reports show "ÇıkışTarihi"
    // and the Turkish company and product names.
    const QList<FieldDef> dayFields =
        pick(renaming(record, kCompleteRenames),
             {"Fis No", "Plaka", "Firma Adı", "Mamul Adı", "ÇıkışTarihi", "Net", "Ucret"});

    // createCurrent makes every table before any view, whatever the order here. Among the queries,
    // createViews makes them in this order and dropViews removes them in reverse.
    return {
        table("tartim", record),
        table("tartimyedek", record),
        table("FisBilgileri", without(record, {"KayitNo", "Con", "TCont", "SD"})),
        table("Daralar", {plate(), integer("Dara"), date("Dara Tarihi"), text("Dara Saati", 5)}),
        table("Firmalar", companyFields()),
        table("Mamuller", {integer("Mamul Kodu"), text("Mamul Adi", 50)}),
        table("KartTanim", cardFields),
        table("FisNo", {integer("FisNo")}),
        table("FisBaslik", {text("Baslik1", 100), text("Baslik2", 100), text("Baslik3", 100)}),
        table("Yazici", {integer("Yazici No")}),
        table("ManuelTarti", {integer("No")}),
        table("Irsaliye", {integer("No")}),
        table("KodTarti", {integer("No")}),
        table("TartiEkran", {integer("Firma"), integer("Mamul"), integer("Sofor"),
                             integer("SevkYeri"), integer("AracTipi"), integer("IrsaliyeNo"),
                             integer("Ucret"), integer("GC"), integer("Operator")}),
        table("TartiEkran2", {text("Sofor", 50), text("SevkYeri", 50), text("AracTipi", 50),
                              text("SoforB", 50), text("SevkYeriB", 50), text("AracTipiB", 50)}),
        table("DamgaTarih", {date("DamgaTarihi")}),
        table("KartSayi", {integer("KartSayi")}),
        table("IndicatorSayi", {integer("IndicatorSayi")}),
        table("Logo", {text("LogoFile", 255)}),
        table("Comm", serialFields()),
        table("Comm2", serialFields()),
        table("CommKart", serialFields()),
        table("CommKart2", serialFields()),
        table("Temizle", {text("Islem", 20), text("Tarih", 10), text("Saat", 8)}),
        table("KartTartiSuresi", intervalLogFields()),
        table("PlakaTartiSuresi", intervalLogFields()),
        // Every value a correction on the weighing list replaced, field by field.
        table("DuzeltmeKaydi", {integer("KayitNo"), date("Zaman"), text("Operator", 30),
                                text("Alan", 30), memo("Eski"), memo("Yeni")}),
        table("sorgutable", filterFields),

        // Newest first: the vehicle just saved is the first row of the open list.
        ordered(query("SrgTarti1", "tartim", open, "\"Con\" = '1'", true), {"KayitNo"}, true),
        query("SrgTarti2", "tartim", complete, completed, true),
        // Every column keeps its table's type and width: a narrower query column would refuse
        // a value its table holds (an 11-character tax number copied into the backup row).
        ordered(query("SrgTarti2SonBas", "tartim", complete, completed, true), {"KayitNo"}, true),
        ordered(query("SrgGenel", "tartim", withoutHand), {"KayitNo"}),
        ordered(query("SrgGenelYed", "tartimyedek", record, {}, true), {"KayitNo"}),
        query("SrgTartimYed", "tartimyedek", without(record, {"SD", "ElOtoT1", "ElOtoT2"})),
        query("sorgutartiyed", "tartimyedek", without(record, {"SD"}), completed),
        query("TartiIptal", "tartim",
              pick(record, {"KayitNo",       "Fis No",       "Plaka",       "Sofor",
                            "Sevk Yeri",     "Firma Kodu",   "Firma Adi",   "Mamul Kodu",
                            "Mamul Adi",     "Irsaliye No",  "Arac Tipi",   "Giris Tarihi",
                            "Giris Saati",   "Cikis Tarihi", "Cikis Saati", "Giris Tartisi",
                            "Cikis Tartisi", "Net",          "GC",          "Ucret",
                            "Operator",      "Con",          "TCont",       "SD"}),
              "\"Con\" = 'i'", true),
        query("SrgFirmalar", "Firmalar", companyFields(), {}, true),
        ordered(query("SrgFirmalarAdSirala", "Firmalar", companyFields()), {"Firma adi"}),
        query("SrgMamul", "Mamuller", {integer("Mamul Kodu"), text("Mamul Adi", 50)}, {}, true),
        ordered(
            query("SrgMamulAdSirala", "Mamuller", {integer("Mamul Kodu"), text("Mamul Adi", 50)}),
            {"Mamul Adi"}),
        query("SrgKartTanimla", "KartTanim", cardFields, {}, true),
        query("SrgDetaylı", "tartim",
              pick(complete, {"Fis No", "Plaka", "Firma Adı", "Mamul Adı", "Irsaliye No",
                              "ÇıkışTarihi", "Giriş Tartısı", "Çıkış Tartısı", "Net", "Ucret"}),
              completed),
        // The filter rows of this station: the reports screen writes and its reports read here.
        query("IstasyonSorgu", "sorgutable", filterFields, kOwnStation, true),
        query("SrgDetayliYed", "tartimyedek", detailFields,
              completed + " AND " + period + " AND " + detailFilters()),
        query("SrgDetayliYedSaatOr", "tartimyedek", overnightFields,
              completed + " AND " + overnight + " AND " + detailFilters()),
        query("SrgGunluk", "tartimyedek", dayFields,
              completed + " AND " + inDay(day(filter("Bitis Tarihi")))),
        query("SrgAylik", "tartimyedek", dayFields, completed + " AND " + inMonth(filter("AyYil"))),
        monthlyTotals("SrgAylik Mamul Baz", true, false),
        monthlyTotals("SrgAylikMamulBaz2", true, true),
        monthlyTotals("SrgAylik Firma Baz", false, false),
        monthlyTotals("SrgAylik Firma Baz2", false, true),
    };
}
} // namespace

// The one layout of a weighing record, used by tartim, tartimyedek, the archive's tartim and
// FisBilgileri (less KayitNo, Con, TCont and SD). It is built once, so every caller shares the
// same list.
const QList<FieldDef>& weighingFields() {
    static const QList<FieldDef> fields = {integer("KayitNo"),
                                           integer("Fis No"),
                                           plate(),
                                           text("Sofor", 30),
                                           text("Sevk Yeri", 30),
                                           integer("Firma Kodu"),
                                           text("Firma Adi", 50),
                                           text("Vergi Dairesi", 30),
                                           text("Vergi No", 11),
                                           text("Adres", 120),
                                           integer("Mamul Kodu"),
                                           text("Mamul Adi", 50),
                                           text("Irsaliye No", 10),
                                           text("Arac Tipi", 30),
                                           date("Giris Tarihi"),
                                           text("Giris Saati", 5),
                                           date("Cikis Tarihi"),
                                           text("Cikis Saati", 5),
                                           integer("Giris Tartisi"),
                                           integer("Cikis Tartisi"),
                                           integer("Net"),
                                           text("GC", 1),
                                           money("Ucret"),
                                           text("Operator", 30),
                                           text("Con", 1),
                                           text("TCont", 1),
                                           text("SD", 1),
                                           text("ElOtoT1", 10),
                                           text("ElOtoT2", 10)};
    return fields;
}

// buildWorking runs only on the first call, and later calls return the same list by reference.
const QList<SourceDef>& working() {
    static const QList<SourceDef> defs = buildWorking();
    return defs;
}

// The server database holds only serverpar, whose connstr memo keeps the working connection text
// that TDM reads and writes.
const QList<SourceDef>& server() {
    static const QList<SourceDef> defs = {
        table("serverpar",
              {integer("server"), integer("connstrgir"), memo("connstr"), memo("connstrdata")})};
    return defs;
}

// The archive's tartim uses the same field list as the working tartim, so their columns match.
const QList<SourceDef>& archive() {
    static const QList<SourceDef> defs = {table("tartim", weighingFields())};
    return defs;
}

// The working list is searched before the server list and the first match is returned. The archive
// is not searched, so "tartim" resolves to the working table. An unknown name throws.
const SourceDef& find(const QString& name) {
    for (const auto* list : {&working(), &server()})
        for (const SourceDef& def : *list)
            if (def.name == name) return def;
    throw PlatformError(QStringLiteral("'%1' tablosu ya da sorgusu bulunamadı.").arg(name));
}

// Each name here must be a working source, because TDM::dataset throws for any other name. The
// first failure stops the opening, so tartim and tartimyedek open first. Working sources left out
// of this list, such as Mamuller, DuzeltmeKaydi and IstasyonSorgu, still get a Dataset in TDM, but
// openAll leaves them closed.
const QStringList& startupOrder() {
    static const QStringList order = {"tartim",
                                      "tartimyedek",
                                      "SrgGenel",
                                      "SrgTarti1",
                                      "SrgTarti2",
                                      "SrgFirmalar",
                                      "SrgMamul",
                                      "Daralar",
                                      "SrgAylik Firma Baz",
                                      "sorgutable",
                                      "SrgAylik",
                                      "SrgGunluk",
                                      "SrgAylik Firma Baz2",
                                      "TartiIptal",
                                      "SrgAylik Mamul Baz",
                                      "SrgAylikMamulBaz2",
                                      "Comm",
                                      "Comm2",
                                      "FisBaslik",
                                      "FisBilgileri",
                                      "Yazici",
                                      "ManuelTarti",
                                      "Irsaliye",
                                      "Temizle",
                                      "FisNo",
                                      "TartiEkran",
                                      "TartiEkran2",
                                      "SrgTartimYed",
                                      "sorgutartiyed",
                                      "SrgDetaylı",
                                      "SrgDetayliYed",
                                      "SrgGenelYed",
                                      "KodTarti",
                                      "SrgFirmalarAdSirala",
                                      "SrgMamulAdSirala",
                                      "DamgaTarih",
                                      "SrgKartTanimla",
                                      "SrgTarti2SonBas",
                                      "CommKart",
                                      "CommKart2",
                                      "KartSayi",
                                      "IndicatorSayi",
                                      "KartTartiSuresi",
                                      "PlakaTartiSuresi",
                                      "SrgDetayliYedSaatOr",
                                      "Logo"};
    return order;
}
} // namespace WeighingSchema
