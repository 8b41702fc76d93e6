// The working database as the screens see it, on both engines: names, columns, the queries'
// row filters and where their writes land.
#include "Availability.h"
#include "TestDatabase.h"
#include "data/DataRootSetup.h"
#include "data/SchemaBuilder.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Runs each test once per engine row from addEngineRows: init opens a freshly set-up working
// database through EngineDatabase, or skips when no PostgreSQL server is configured, and cleanup
// closes it. The helpers read real column names with an empty SELECT, open Datasets over
// WeighingSchema definitions, snapshot the indexes, view columns and SQLite statistics, and roll a
// database back by running SQL and rewriting the stored version. The tests cover the upgrade
// ladder (nothing to do, climbing, rollback, refusing newer), agreement between described and real
// columns, record state against the state queries, writes through queries, fresh-install values,
// exact fees and the reports that follow the filter row.
class WeighingSchemaTest : public QObject {
    Q_OBJECT
    EngineDatabase working;
    // References into working, so each test sees the database and connection of the current open.
    std::unique_ptr<TestDatabase>& db = working.db;
    std::unique_ptr<Connection>& conn = working.conn;

    QStringList columnsOf(const QString& name) {
        // WHERE 1 = 0 returns no rows but still a full record, which yields the column names in
        // their real order.
        const QSqlRecord record =
            conn->query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(quoteName(name)))
                .record();
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i) != kRowIdColumn) names << record.fieldName(i);
        return names;
    }
    std::unique_ptr<Dataset> dataset(const QString& name) {
        // The Dataset is opened at once, so a definition the database cannot serve fails here.
        auto d = std::make_unique<Dataset>(*conn, WeighingSchema::find(name));
        d->open();
        return d;
    }
    // Which of the state queries show the record with this KayitNo.
    QStringList queriesShowing(int kayitNo) {
        QStringList showing;
        for (const QString& name :
             QStringList{"SrgTarti1", "SrgTarti2", "SrgTarti2SonBas", "TartiIptal"}) {
            auto d = dataset(name);
            // A record counts as shown when locate finds its KayitNo among the query's rows.
            if (d->locate("KayitNo", kayitNo)) showing << name;
        }
        return showing;
    }

    // What the upgrade ladder looks after: the indexes, every view's columns and, on SQLite,
    // which indexes have planner statistics.
    QStringList schemaSnapshot() {
        const bool postgres = conn->engine() == Connection::Engine::PostgreSQL;
        QStringList lines;
        QSqlQuery indexes = conn->query(
            postgres ? "SELECT indexname FROM pg_indexes WHERE indexname LIKE 'ix_%' ORDER BY 1"
                     : "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix_%' "
                       "ORDER BY 1");
        while (indexes.next())
            lines << "index " + indexes.value(0).toString();
        // The view column lists are part of the snapshot, so a view recreated with a different
        // column list makes the snapshot differ.
        for (const SourceDef& def : WeighingSchema::working())
            if (def.isQuery) lines << "view " + def.name + ": " + columnsOf(def.name).join(", ");
        // sqlite_stat1 is read only on SQLite; the PostgreSQL snapshot holds only indexes and
        // views.
        if (!postgres) {
            QSqlQuery stats = conn->query("SELECT idx FROM sqlite_stat1 ORDER BY 1");
            while (stats.next())
                lines << "statistics " + stats.value(0).toString();
        }
        return lines;
    }
    // A database as an older program left it: `changes` undo part of the current schema.
    void makeOlder(const QStringList& changes, int version = 1) {
        for (const QString& sql : changes)
            conn->exec(sql);
        // The version is written after the changes, and the UPDATE has no WHERE, so every row of
        // _meta gets it.
        conn->exec(QStringLiteral("UPDATE \"_meta\" SET \"version\" = %1").arg(version));
    }
    static QStringList outdatedView() {
        // The replacement view keeps only two columns, so its snapshot line differs from the
        // current one until the ladder recreates it.
        return {R"(DROP VIEW "SrgTarti1")",
                R"(CREATE VIEW "SrgTarti1" AS SELECT "_id", "Plaka" FROM "tartim")"};
    }
    static FieldDef emailField() { return {"Eposta", FieldType::Text, 60}; }
    static void addEmail(const SchemaBuilder::UpgradeTarget& target) {
        SchemaBuilder::addColumn(target, "Firmalar", emailField());
    }
    static void addEmailThenFail(const SchemaBuilder::UpgradeTarget& target) {
        addEmail(target);
        // The failing statement comes after the column is added, so a rollback has to undo part of
        // a step that already wrote something.
        target.connection.exec(R"(SELECT * FROM "no such table")");
    }

private slots:
    void initTestCase_data() { addEngineRows(); }
    void init() { TARTI_REQUIRE(working.open(), "no PostgreSQL server here (TARTI_TEST_PG)"); }
    void cleanup() { working.close(); }

    void secondCreationChangesNothing() {
        // init already set up the database, so a second call has nothing to do and returns false.
        QVERIFY(!DataRootSetup::ensureWorking(*conn));
        QCOMPARE(SchemaBuilder::storedVersion(*conn), SchemaBuilder::kVersion);
    }

    void olderDatabaseClimbsToTheCurrentSchema_data() {
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("index missing") << QStringList{R"(DROP INDEX "ix_tartim_plaka")"};
        QTest::newRow("view missing") << QStringList{R"(DROP VIEW "SrgGenel")"};
        QTest::newRow("view out of date") << outdatedView();
        // Even with no changes the version drops to 1, so ensureWorking still runs the ladder and
        // must return true.
        QTest::newRow("nothing missing") << QStringList{};
    }
    void olderDatabaseClimbsToTheCurrentSchema() {
        QFETCH(QStringList, changes);
        // The snapshot is taken before the rollback, and the upgraded database must match it
        // exactly.
        const QStringList current = schemaSnapshot();
        makeOlder(changes);
        QVERIFY(DataRootSetup::ensureWorking(*conn));
        QCOMPARE(SchemaBuilder::storedVersion(*conn), SchemaBuilder::kVersion);
        QCOMPARE(schemaSnapshot(), current);

        // After the climb, a further call finds nothing to do and leaves the snapshot as it was.
        QVERIFY(!DataRootSetup::ensureWorking(*conn));
        QCOMPARE(schemaSnapshot(), current);
    }

    void failedUpgradeLeavesTheDatabaseAsItWas() {
        makeOlder(outdatedView() + QStringList{R"(DROP INDEX "ix_tartim_plaka")"});
        const QStringList older = schemaSnapshot();
        // The first real step is followed by the failing one, starting from version 1.
        const SchemaBuilder::UpgradeStep steps[] = {SchemaBuilder::ladder()[0], &addEmailThenFail};
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 SchemaBuilder::ensure(*conn, WeighingSchema::working(), steps));
        // The version stays at 1 and the snapshot stays at the older state, so the first step's
        // repair of the view and index is undone along with the failed step.
        QCOMPARE(SchemaBuilder::storedVersion(*conn), 1);
        QCOMPARE(schemaSnapshot(), older);
        QVERIFY(!columnsOf("Firmalar").contains(emailField().name));
    }

    void addedColumnIsAddedOnce() {
        makeOlder({});
        // Two steps from version 1 take the stored version to 3: each step raises it by one.
        const SchemaBuilder::UpgradeStep steps[] = {SchemaBuilder::ladder()[0], &addEmail};
        QVERIFY(SchemaBuilder::ensure(*conn, WeighingSchema::working(), steps));
        QCOMPARE(SchemaBuilder::storedVersion(*conn), 3);
        QCOMPARE(columnsOf("Firmalar").count(emailField().name), 1);

        // The same step again on a database that has its column.
        makeOlder({}, 2);
        // From version 2, only addEmail runs, on a table that already has the column; the count of
        // 1 shows the column was not added a second time.
        QVERIFY(SchemaBuilder::ensure(*conn, WeighingSchema::working(), steps));
        QCOMPARE(SchemaBuilder::storedVersion(*conn), 3);
        QCOMPARE(columnsOf("Firmalar").count(emailField().name), 1);
    }

    void newerDatabaseIsRefused() {
        // One version beyond what this program knows is refused with PlatformError, and the stored
        // version is left untouched.
        makeOlder({}, SchemaBuilder::kVersion + 1);
        QVERIFY_THROWS_EXCEPTION(PlatformError, DataRootSetup::ensureWorking(*conn));
        QCOMPARE(SchemaBuilder::storedVersion(*conn), SchemaBuilder::kVersion + 1);
    }

    void everySourceOpensWithItsColumnsInOrder() {
        for (const SourceDef& def : WeighingSchema::working()) {
            QStringList expected;
            for (const FieldDef& f : def.fields)
                expected << f.name;
            // The comparison is order-sensitive: the real columns must come in the order of the
            // description.
            QCOMPARE(columnsOf(def.name), expected);
            dataset(def.name); // opens without error
        }
    }

    void namesAsTheScreensUseThem_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("columns");
        // The 29 columns of the weighing tables, by index: 6 Firma Adi, 11 Mamul Adi, 14 Giris
        // Tarihi, 16 Cikis Tarihi, 18 Giris Tartisi and 19 Cikis Tartisi are the ones the views
        // rename.
        const QStringList record = {
            "KayitNo",     "Fis No",       "Plaka",         "Sofor",         "Sevk Yeri",
            "Firma Kodu",  "Firma Adi",    "Vergi Dairesi", "Vergi No",      "Adres",
            "Mamul Kodu",  "Mamul Adi",    "Irsaliye No",   "Arac Tipi",     "Giris Tarihi",
            "Giris Saati", "Cikis Tarihi", "Cikis Saati",   "Giris Tartisi", "Cikis Tartisi",
            "Net",         "GC",           "Ucret",         "Operator",      "Con",
            "TCont",       "SD",           "ElOtoT1",       "ElOtoT2"};
        QStringList open = record;
        // The open-weighing view shows four columns under captions with Turkish letters; the
        // complete-weighing view renames two more, 16 and 19.
        open.replace(6, "Firma Adı");
        open.replace(11, "Mamul Adı");
        open.replace(14, "Giriş Tarihi");
        open.replace(18, "Giriş Tartısı");
        QStringList complete = open;
        complete.replace(16, "ÇıkışTarihi");
        complete.replace(19, "Çıkış Tartısı");
        QTest::newRow("tartim") << "tartim" << record;
        QTest::newRow("tartimyedek") << "tartimyedek" << record;
        QTest::newRow("SrgTarti1") << "SrgTarti1" << open;
        QTest::newRow("SrgTarti2") << "SrgTarti2" << complete;
        QTest::newRow("SrgTarti2SonBas") << "SrgTarti2SonBas" << complete;
        // mid(0, 27) keeps indexes 0 to 26, so SrgGenel drops only ElOtoT1 and ElOtoT2.
        QTest::newRow("SrgGenel") << "SrgGenel" << record.mid(0, 27);
        QTest::newRow("SrgDetaylı")
            << "SrgDetaylı"
            << QStringList{"Fis No",      "Plaka",       "Firma Adı",     "Mamul Adı",
                           "Irsaliye No", "ÇıkışTarihi", "Giriş Tartısı", "Çıkış Tartısı",
                           "Net",         "Ucret"};
        QTest::newRow("SrgAylik Mamul Baz")
            << "SrgAylik Mamul Baz"
            << QStringList{"Mamul Adı", "Firma Adı", "ToplaNet", "ToplaUcret"};
        // The ticket layout has neither KayitNo nor the Con, TCont and SD columns.
        QTest::newRow("FisBilgileri")
            << "FisBilgileri"
            << QStringList{
                   "Fis No",       "Plaka",         "Sofor",         "Sevk Yeri",     "Firma Kodu",
                   "Firma Adi",    "Vergi Dairesi", "Vergi No",      "Adres",         "Mamul Kodu",
                   "Mamul Adi",    "Irsaliye No",   "Arac Tipi",     "Giris Tarihi",  "Giris Saati",
                   "Cikis Tarihi", "Cikis Saati",   "Giris Tartisi", "Cikis Tartisi", "Net",
                   "GC",           "Ucret",         "Operator",      "ElOtoT1",       "ElOtoT2"};
    }
    void namesAsTheScreensUseThem() {
        QFETCH(QString, source);
        QFETCH(QStringList, columns);
        QCOMPARE(columnsOf(source), columns);
    }

    void writesThroughQueriesLandInTheirTables_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::newRow("SrgTarti1") << "SrgTarti1"
                                   << "tartim"
                                   << "Firma Adı"
                                   << "Firma Adi";
        QTest::newRow("SrgTarti2") << "SrgTarti2"
                                   << "tartim"
                                   << "Çıkış Tartısı"
                                   << "Cikis Tartisi";
        QTest::newRow("SrgTarti2SonBas") << "SrgTarti2SonBas"
                                         << "tartim"
                                         << "ÇıkışTarihi"
                                         << "Cikis Tarihi";
        QTest::newRow("SrgGenelYed") << "SrgGenelYed"
                                     << "tartimyedek"
                                     << "Plaka"
                                     << "Plaka";
        QTest::newRow("TartiIptal") << "TartiIptal"
                                    << "tartim"
                                    << "Sofor"
                                    << "Sofor";
        QTest::newRow("SrgFirmalar") << "SrgFirmalar"
                                     << "Firmalar"
                                     << "Firma adi"
                                     << "Firma adi";
        QTest::newRow("SrgMamul") << "SrgMamul"
                                  << "Mamuller"
                                  << "Mamul Adi"
                                  << "Mamul Adi";
        QTest::newRow("SrgKartTanimla") << "SrgKartTanimla"
                                        << "KartTanim"
                                        << "Plaka"
                                        << "Plaka";
    }
    void writesThroughQueriesLandInTheirTables() {
        QFETCH(QString, query);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, column);
        // Con is chosen so the new row passes the query's own filter: "1" for open, "i" for
        // cancelled and "2" for the rest.
        const QString state = query == "SrgTarti1" ? "1" : query == "TartiIptal" ? "i" : "2";
        // Only the two weighing tables are given KayitNo and Con; the other tables are written
        // with the one field alone.
        const bool weighing = table.startsWith("tartim");
        const FieldDef& def = *WeighingSchema::find(query).field(field);
        // The value follows the described type: 14250 for integers, a date for date-time fields,
        // and otherwise a text with non-ASCII letters, so the character encoding has to survive
        // the round trip.
        const QVariant value = def.type == FieldType::Integer    ? QVariant(14250)
                               : def.type == FieldType::DateTime ? QVariant(QDate(2026, 3, 1))
                                                                 : QVariant("ŞİŞLİ");
        auto written = dataset(query);
        written->append();
        if (weighing) {
            written->setValue("KayitNo", 7);
            written->setValue("Con", state);
        }
        written->setValue(field, value);
        written->post();

        auto base = dataset(table);
        QCOMPARE(base->recordCount(), 1);
        // The base table's column and the query's field must give the same text for one row
        // written through the query.
        QCOMPARE(base->text(column), written->text(field));

        // Each change is refreshed and then checked in the base table: first clearing the value to
        // null, then removing the row.
        written->refresh();
        written->edit();
        written->setValue(field, QVariant());
        written->post();
        base->refresh();
        QVERIFY(base->isNull(column));

        written->refresh();
        written->remove();
        base->refresh();
        QVERIFY(base->isEmpty());
    }

    void recordStateDecidesItsQuery_data() {
        QTest::addColumn<QString>("con");
        QTest::addColumn<QStringList>("showing");
        QTest::newRow("open") << "1" << QStringList{"SrgTarti1"};
        QTest::newRow("complete") << "2" << QStringList{"SrgTarti2", "SrgTarti2SonBas"};
        QTest::newRow("cancelled") << "i" << QStringList{"TartiIptal"};
        // A Con of "t" falls outside every state query, so the record disappears from all four.
        QTest::newRow("purged") << "t" << QStringList{};
    }
    void recordStateDecidesItsQuery() {
        QFETCH(QString, con);
        QFETCH(QStringList, showing);
        auto open = dataset("SrgTarti1");
        open->append();
        open->setValue("KayitNo", 9);
        open->setValue("Con", "1");
        open->post();
        // The record starts in the open query only, and the same dataset then edits its Con in
        // place.
        QCOMPARE(queriesShowing(9), QStringList{"SrgTarti1"});
        open->edit();
        open->setValue("Con", con);
        open->post();
        QCOMPARE(queriesShowing(9), showing);
    }

    void newDatabaseIsReadyForAFreshInstallation() {
        // Fresh-install values: the ticket counter starts at 0 and the single-row settings tables
        // each hold their starting values.
        QCOMPARE(dataset("FisNo")->integer("FisNo"), 0);
        QCOMPARE(dataset("ManuelTarti")->integer("No"), 1);
        QCOMPARE(dataset("Irsaliye")->integer("No"), 2);
        QCOMPARE(dataset("KodTarti")->integer("No"), 1);
        QCOMPARE(dataset("Yazici")->integer("Yazici No"), 1);
        QCOMPARE(dataset("KartSayi")->integer("KartSayi"), 0);
        QCOMPARE(dataset("IndicatorSayi")->integer("IndicatorSayi"), 1);
        auto flags = dataset("TartiEkran");
        for (const FieldDef& f : flags->definition().fields)
            QCOMPARE(flags->integer(f.name), 1);
        QCOMPARE(dataset("TartiEkran2")->text("SoforB"), "Şoför");
        auto comm = dataset("Comm");
        QCOMPARE(comm->integer("Port Nr"), 1);
        QCOMPARE(comm->integer("Baud Rate"), 57600);
        QCOMPARE(comm->text("Parity"), "N");
        QCOMPARE(dataset("CommKart")->integer("Baud Rate"), 9600);
        // Compared with the real current date rather than Clock, this checks that a fresh install
        // does not raise the stamp-date reminder at once.
        QVERIFY(dataset("DamgaTarih")->dateTime("DamgaTarihi").date() > QDate::currentDate());
        // The ticket layout table starts with exactly one row.
        QCOMPARE(dataset("FisBilgileri")->recordCount(), 1);
    }

    // A query column reads and writes its table's column: same type, same width. Computed
    // columns and a grouped query's totals have no column behind them.
    void queryColumnsAgreeWithTheirTables() {
        for (const SourceDef& def : WeighingSchema::working()) {
            if (!def.isQuery) continue;
            const SourceDef& base = WeighingSchema::find(def.baseTable);
            for (const FieldDef& f : def.fields) {
                if (f.computed) continue;
                // A field is looked up in the base table under its source name when it has one,
                // otherwise under its own name.
                const FieldDef* column = base.field(f.source.isEmpty() ? f.name : f.source);
                // Only aggregate queries may have fields with no table column behind them;
                // everywhere else a missing column fails below.
                if (!column && def.aggregate()) continue;
                const QString where = def.name + "." + f.name;
                QVERIFY2(column, qPrintable(where + ": no table column"));
                QVERIFY2(column->type == f.type, qPrintable(where + ": type"));
                QVERIFY2(column->width == f.width,
                         qPrintable(QStringLiteral("%1: %2 wide, table %3")
                                        .arg(where)
                                        .arg(f.width)
                                        .arg(column->width)));
            }
        }
    }

    // The widths the screens and the printed forms are built for, wherever the field appears.
    void keyFieldWidths() {
        // Text widths by column name, with Firma adi in lower case listed separately because the
        // company table uses that spelling.
        const QList<std::pair<QString, int>> widths = {
            {"Plaka", 10},          {"Sofor", 30},
            {"Sevk Yeri", 30},      {"Firma Adi", 50},
            {"Firma adi", 50},      {"Vergi Dairesi", 30},
            {"Vergi No", 11},       {"Adres", 120},
            {"Mamul Adi", 50},      {"Irsaliye No", 10},
            {"Arac Tipi", 30},      {"Giris Saati", 5},
            {"Cikis Saati", 5},     {"GC", 1},
            {"Operator", 30},       {"Con", 1},
            {"TCont", 1},           {"SD", 1},
            {"ElOtoT1", 10},        {"ElOtoT2", 10},
            {"KartID", 8},          {"Dara Saati", 5},
            {"LogoFile", 255},      {"AyYil", 7},
            {"Baslangic Saati", 5}, {"Bitis Saati", 5}};
        QSet<QString> seen; // every listed field is somewhere in the description
        for (const SourceDef& def : WeighingSchema::working()) {
            // Its fields are the captions of the fields they are named after.
            if (def.name == "TartiEkran2") continue;
            for (const FieldDef& f : def.fields) {
                // Computed fields and fields without a source are checked under their own name;
                // the others under the column they read.
                const QString column = f.source.isEmpty() || f.computed ? f.name : f.source;
                for (const auto& [name, width] : widths) {
                    // Only text fields are checked, so a same-named field of another type is
                    // skipped.
                    if (column != name || f.type != FieldType::Text) continue;
                    QVERIFY2(f.width == width, qPrintable(def.name + "." + f.name));
                    seen.insert(name);
                }
            }
        }
        // Every listed name must be found at least once, so a name missing from the description
        // fails here.
        QCOMPARE(seen.size(), widths.size());
    }

    // The second weighing copies the company's 11-character tax number into the backup row.
    void fullTaxNumberReachesTheBackup() {
        // Eleven characters, the full described width of Vergi No.
        const QString taxNumber = "12345678901";
        auto backup = dataset("SrgGenelYed");
        backup->append();
        backup->setValue("KayitNo", 1);
        backup->setValue("Con", "2");
        backup->setValue("Vergi No", taxNumber);
        backup->post();
        auto latest = dataset("SrgTarti2SonBas");
        latest->append();
        latest->setValue("KayitNo", 1);
        latest->setValue("Con", "2");
        latest->setValue("Vergi No", taxNumber);
        latest->post();

        // The full number reaches both tables, with nothing cut from either.
        QCOMPARE(dataset("tartimyedek")->text("Vergi No"), taxNumber);
        QCOMPARE(dataset("tartim")->text("Vergi No"), taxNumber);
    }

    // Fees are exact decimals: written as text, read back as written, summed without a
    // binary-float remainder.
    void feesAreExact_data() {
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QString>("total");
        QTest::newRow("0.1 + 0.2")
            << QStringList{"0.1", "0.2"} << QStringList{"0.1", "0.2"} << "0.3";
        QTest::newRow("four decimals")
            << QStringList{"12.3456", "0.0001"} << QStringList{"12.3456", "0.0001"} << "12.3457";
        // A comma is accepted as the decimal separator, trailing zeros are dropped on reading, and
        // a whole number reads back without a point.
        QTest::newRow("comma, whole and trailing zeros")
            << QStringList{"12,5", "7", "1.2300"} << QStringList{"12.5", "7", "1.23"} << "20.73";
        // Ten times 0.1 must total exactly "1", which a sum of binary floats would miss.
        QTest::newRow("ten times 0.1") << QStringList(10, "0.1") << QStringList(10, "0.1") << "1";
    }
    void feesAreExact() {
        QFETCH(QStringList, written);
        QFETCH(QStringList, read);
        QFETCH(QString, total);
        auto backup = dataset("SrgGenelYed");
        for (int i = 0; i < written.size(); ++i) {
            backup->append();
            backup->setValue("KayitNo", i + 1);
            backup->setValue("Con", "2");
            // Con, product and exit date are set so every row falls into the monthly queries once
            // the filter month is set.
            backup->setValue("Mamul Adi", "KUM");
            backup->setValue("Cikis Tarihi", QDate(2026, 3, 2));
            backup->setValue("Ucret", written[i]);
            backup->post();
        }
        auto filter = dataset("sorgutable");
        // sorgutable already has its single filter row, which is edited in place rather than
        // appended.
        filter->edit();
        // The month is written as MM.YYYY, seven characters, matching the AyYil width.
        filter->setValue("AyYil", "03.2026");
        filter->post();

        backup->refresh();
        QStringList values;
        for (backup->first(); !backup->eof(); backup->next())
            values << backup->value("Ucret").toString();
        QCOMPARE(values, read);
        // All rows share one product, so the first grouped row carries the total of every written
        // fee.
        QCOMPARE(dataset("SrgAylik Mamul Baz")->value("ToplaUcret").toString(), total);
        QCOMPARE(dataset("SrgAylik")->text("Ucret"), read.first());
    }

    // How a fee is stored: ten-thousandths on SQLite, NUMERIC(19,4) on PostgreSQL.
    void feeStorage() {
        auto backup = dataset("SrgGenelYed");
        backup->append();
        backup->setValue("KayitNo", 1);
        backup->setValue("Ucret", "12.3456");
        backup->post();
        const bool postgres = conn->engine() == Connection::Engine::PostgreSQL;
        QSqlQuery stored = conn->query(R"(SELECT CAST("Ucret" AS TEXT) FROM "tartimyedek")");
        QVERIFY(stored.next());
        // SQLite keeps fees as integers counted in ten-thousandths, so 12.3456 is stored as
        // 123456; PostgreSQL keeps the decimal text.
        QCOMPARE(stored.value(0).toString(), postgres ? "12.3456" : "123456");
    }

    // A database of an older program kept fees as binary floats (and on PostgreSQL a tax
    // number column narrower than described): the ladder converts both and keeps the rows.
    void olderFeeColumnsBecomeExact() {
        // The current snapshot is taken first; after the ladder runs, the rebuilt database must
        // match it.
        const QStringList current = schemaSnapshot();
        const bool postgres = conn->engine() == Connection::Engine::PostgreSQL;
        const SourceDef& table = WeighingSchema::find("tartimyedek");
        QString older = SchemaBuilder::createTableSql(table, postgres);
        // The fee column is replaced by the older type: DOUBLE PRECISION on PostgreSQL and
        // NUMERIC(19,4) on SQLite.
        older.replace(postgres ? R"("Ucret" NUMERIC(19,4))" : R"("Ucret" BIGINT)",
                      postgres ? R"("Ucret" DOUBLE PRECISION)" : R"("Ucret" NUMERIC(19,4))");
        // Vergi No is narrowed from 11 to 10 characters in the older definition.
        older.replace(R"("Vergi No" VARCHAR(11))", R"("Vergi No" VARCHAR(10))");
        const SchemaBuilder::UpgradeTarget target{*conn, WeighingSchema::working(), postgres};
        // The views are dropped before the table and recreated after it, because they read from
        // it.
        SchemaBuilder::dropViews(target);
        conn->exec(R"(DROP TABLE "tartimyedek")");
        conn->exec(older);
        const double fees[] = {0.1, 0.2, 12.3456};
        for (int i = 0; i < 3; ++i)
            conn->query(R"(INSERT INTO "tartimyedek" ("KayitNo", "Con", "Mamul Adi",
                        "Cikis Tarihi", "Ucret") VALUES (?, '2', 'KUM', '2026-03-02 00:00:00', ?))",
                        {i + 1, fees[i]});
        SchemaBuilder::recreateViews(target);
        // Version 2 makes upgradeWorking run the steps after the first one, which include the
        // column conversion.
        makeOlder({}, 2);

        QVERIFY(DataRootSetup::upgradeWorking(*conn));

        QCOMPARE(SchemaBuilder::storedVersion(*conn), SchemaBuilder::kVersion);
        QCOMPARE(schemaSnapshot(), current);
        auto backup = dataset("SrgGenelYed");
        QStringList values;
        for (backup->first(); !backup->eof(); backup->next())
            values << backup->value("Ucret").toString();
        // After the conversion, the float values read back as the decimals they stood for, with no
        // binary remainder.
        QCOMPARE(values, (QStringList{"0.1", "0.2", "12.3456"}));
        auto filter = dataset("sorgutable");
        filter->edit();
        filter->setValue("AyYil", "03.2026");
        filter->post();
        // 0.1 + 0.2 + 12.3456 = 12.6456, summed exactly over the converted column.
        QCOMPARE(dataset("SrgAylik Mamul Baz")->value("ToplaUcret").toString(), "12.6456");
        // The widened column takes a full tax number.
        backup->first();
        backup->edit();
        backup->setValue("Vergi No", "12345678901");
        backup->post();
        QCOMPARE(dataset("tartimyedek")->text("Vergi No"), "12345678901");
    }

    void monthlyTotalsReadTheFilterRow() {
        auto backup = dataset("SrgGenelYed");
        const struct {
            const char* product;
            const char* company;
            int net;
            QDate day;
        } rows[] = {{"KUM", "ACME", 1000, {2026, 3, 2}},
                    {"KUM", "ACME", 500, {2026, 3, 30}},
                    {"ÇAKIL", "ACME", 700, {2026, 3, 5}},
                    {"KUM", "ACME", 9999, {2026, 4, 1}}};
        int kayit = 0;
        for (const auto& r : rows) {
            backup->append();
            backup->setValue("KayitNo", ++kayit);
            backup->setValue("Con", "2");
            backup->setValue("Mamul Adi", r.product);
            backup->setValue("Firma Adi", r.company);
            backup->setValue("Net", r.net);
            // The fee is set here as the double 2.5, not as text.
            backup->setValue("Ucret", 2.5);
            backup->setValue("Cikis Tarihi", r.day);
            backup->post();
        }
        auto filter = dataset("sorgutable");
        filter->edit();
        filter->setValue("AyYil", "03.2026");
        filter->setValue("Mamul Adi", "KUM");
        filter->post();

        auto all = dataset("SrgAylik Mamul Baz");
        QCOMPARE(all->recordCount(), 2);
        QVERIFY(all->locate("Mamul Adı", "KUM"));
        // Within the month, KUM sums 1000 + 500 = 1500; the 9999 row falls in the next month and
        // is left out.
        QCOMPARE(all->number("ToplaNet"), 1500.0);
        // The fee total is 2.5 for each of the two KUM rows in the month: 5.0.
        QCOMPARE(all->number("ToplaUcret"), 5.0);
        auto one = dataset("SrgAylikMamulBaz2");
        // Unlike the query above, which also lists the other product from the same month, this one
        // keeps only the product named in the filter row.
        QCOMPARE(one->recordCount(), 1);
        // The three rows within the month are listed, whatever their product.
        QCOMPARE(dataset("SrgAylik")->recordCount(), 3);
    }

    void reportQueriesFollowTheFilterRow_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantMap>("filter");
        QTest::addColumn<QList<int>>("tickets");
        const QDate from(2026, 3, 1), to(2026, 3, 2);
        // From 08:00 on the first day to 12:00 on the second: ticket 2 at exactly 08:00 is in, so
        // the start is inclusive, while ticket 5 at 23:00 on the second day is out.
        QTest::newRow("period with times") << "SrgDetayliYed"
                                           << QVariantMap{{"Baslangic Tarihi", from},
                                                          {"Baslangic Saati", "08:00"},
                                                          {"Bitis Tarihi", to},
                                                          {"Bitis Saati", "12:00"}}
                                           << QList<int>{1, 2, 3, 4};
        QTest::newRow("period and plate") << "SrgDetayliYed"
                                          << QVariantMap{{"Baslangic Tarihi", from},
                                                         {"Baslangic Saati", "00:00"},
                                                         {"Bitis Tarihi", to},
                                                         {"Bitis Saati", "23:59"},
                                                         {"Plaka", "06 B 2"}}
                                          << QList<int>{3};
        // The hours are matched by time of day within the date range, so 22:00 to 06:00 keeps
        // late-night tickets 1 and 5 and early-morning ticket 4 on either day.
        QTest::newRow("night shift over midnight") << "SrgDetayliYedSaatOr"
                                                   << QVariantMap{{"Baslangic Tarihi", from},
                                                                  {"Baslangic Saati", "22:00"},
                                                                  {"Bitis Tarihi", to},
                                                                  {"Bitis Saati", "06:00"}}
                                                   << QList<int>{1, 4, 5};
        // With only an end date set, the tickets of that day alone are listed.
        QTest::newRow("one day") << "SrgGunluk" << QVariantMap{{"Bitis Tarihi", to}}
                                 << QList<int>{4, 5};
        // Without any filter values, no report row matches.
        QTest::newRow("empty filter row") << "SrgGunluk" << QVariantMap{} << QList<int>{};
    }
    void reportQueriesFollowTheFilterRow() {
        QFETCH(QString, query);
        QFETCH(QVariantMap, filter);
        QFETCH(QList<int>, tickets);
        const struct {
            int fis;
            QDate day;
            const char* time;
            const char* plate;
        } rows[] = {{1, {2026, 3, 1}, "23:30", "34 A 1"}, {2, {2026, 3, 1}, "08:00", "34 A 1"},
                    {3, {2026, 3, 1}, "17:45", "06 B 2"}, {4, {2026, 3, 2}, "05:10", "34 A 1"},
                    {5, {2026, 3, 2}, "23:00", "34 A 1"}, {6, {2026, 2, 28}, "23:00", "34 A 1"}};
        auto backup = dataset("SrgGenelYed");
        for (const auto& r : rows) {
            backup->append();
            backup->setValue("KayitNo", r.fis);
            backup->setValue("Fis No", r.fis);
            backup->setValue("Con", "2");
            backup->setValue("Plaka", r.plate);
            backup->setValue("Cikis Tarihi", r.day);
            backup->setValue("Cikis Saati", r.time);
            backup->post();
        }
        auto row = dataset("sorgutable");
        row->edit();
        // Only the keys in the row's map are written; every other filter column keeps the value of
        // the fresh database.
        for (auto it = filter.begin(); it != filter.end(); ++it)
            row->setValue(it.key(), it.value());
        row->post();

        auto report = dataset(query);
        QList<int> seen;
        for (report->first(); !report->eof(); report->next())
            seen << report->integer("Fis No");
        // The report's order is not checked, only which tickets it lists.
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, tickets);
    }
};

QTEST_GUILESS_MAIN(WeighingSchemaTest)
#include "tst_weighing_schema.moc"
