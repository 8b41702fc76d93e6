// The checks and the storing of a company or product, without a screen.
#include "WeighingRoot.h"

#include "core/MasterRecords.h"
#include "data/Names.h"

#include <QTest>

using MasterRecords::Typed;

namespace {
// A company typed with the given code and name, the tax fields left empty.
Typed company(const QString& code, const QString& name) {
    // Only code and name are set; the tax fields and address are absent from the map rather than
    // empty.
    return {{Fld::FirmaKodu, code}, {Fld::ListFirmaAdi, name}};
}
} // namespace

class MasterRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::script(); }

    // Each row expects the first refusal in the order of checks, so rows that break two rules show
    // that order: "first special code, no name" gets the reserved-code message, not the
    // missing-information one, so the code's range is checked before the name. A blank or empty
    // code counts as missing, a sign or letter as not digits, any run of zeros as zero, and
    // 999999994 is the highest code accepted.
    void typedCompanyIsCheckedInOrder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("refusal"); // empty: it can be stored
        const QString missing = "Eksik Bilgi Girdiniz!!!";
        const QString reserved = "999999995 den küçük rakam giriniz!!!";
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << "" << missing;
        QTest::newRow("blank code") << "  "
                                    << "ACME"
                                    << "" << missing;
        QTest::newRow("letters in the code") << "12A"
                                             << "ACME"
                                             << ""
                                             << "Sadece rakam giriniz!!!";
        QTest::newRow("negative code") << "-5"
                                       << "ACME"
                                       << ""
                                       << "Sadece rakam giriniz!!!";
        QTest::newRow("zero") << "0"
                              << "ACME"
                              << ""
                              << "0 dan büyük rakam giriniz!!!";
        QTest::newRow("zeros") << "000"
                               << "ACME"
                               << ""
                               << "0 dan büyük rakam giriniz!!!";
        QTest::newRow("highest code") << "999999994"
                                      << "ACME"
                                      << ""
                                      << "";
        QTest::newRow("first special code, no name") << "999999995"
                                                     << ""
                                                     << "" << reserved;
        QTest::newRow("none-given code") << "999999999"
                                         << "ACME"
                                         << "" << reserved;
        // Twenty nines are refused with the same message as 999999995, not wrapped to a smaller
        // number or rejected as unreadable.
        QTest::newRow("more digits than a number holds") << "99999999999999999999"
                                                         << "ACME"
                                                         << "" << reserved;
        QTest::newRow("no name") << "7"
                                 << ""
                                 << "" << missing;
        QTest::newRow("blank name") << "7"
                                    << "   "
                                    << "" << missing;
        QTest::newRow("name of 50") << "7" << QString(50, 'A') << ""
                                    << "";
        QTest::newRow("name of 51") << "7" << QString(51, 'A') << ""
                                    << "Firma Adı en çok 50 karakter olabilir!!!";
        QTest::newRow("address of 121")
            << "7"
            << "ACME" << QString(121, 'B') << "Adres en çok 120 karakter olabilir!!!";
        // Code 12 belongs to the company each case creates first; the refusal names that company
        // and puts a carriage return before the request for another code.
        QTest::newRow("code of another company")
            << "12"
            << "YENİ"
            << ""
            << "Bu kod başka bir firmada kayıtlı: 12 - MEVCUT A.Ş.\r"
               "Başka bir kod giriniz!!!";
    }
    // Each row starts from a fresh root holding company 12 and appends a row to the company list,
    // so the checks run as for a new record that has no code of its own.
    void typedCompanyIsCheckedInOrder() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, refusal);
        WeighingRoot root;
        root.addCompany(12, "MEVCUT A.Ş.");
        Dataset& list = root.openDataModule().dataset(Ds::SrgFirmalar);
        list.append();
        Typed typed = company(code, name);
        typed.insert("Adres", address);
        // value_or("") turns no refusal into the empty text the rows use for a record that can be
        // stored.
        QCOMPARE(MasterRecords::refusal(MasterRecords::companies(), list, typed).value_or(""),
                 refusal);
    }

    // Changing a company keeps its own code; another product's code is refused for products.
    void codeIsComparedWithTheOtherRowsOnly() {
        // The company list's current row is company 12 itself, put into edit, so typing its own
        // code is not a clash. Product 6 in edit, typed with product 5's code, is refused with a
        // message naming product 5.
        WeighingRoot root;
        root.addCompany(12, "MEVCUT A.Ş.");
        root.addProduct(5, "KUM");
        root.addProduct(6, "ÇAKIL");
        TDM& dm = root.openDataModule();
        Dataset& companies = dm.dataset(Ds::SrgFirmalar);
        companies.edit();
        QVERIFY(!MasterRecords::refusal(MasterRecords::companies(), companies,
                                        company("12", "MEVCUT A.Ş."))
                     .has_value());
        Dataset& products = dm.dataset(Ds::SrgMamul);
        QVERIFY(products.locate(Fld::MamulKodu, 6));
        products.edit();
        QCOMPARE(MasterRecords::refusal(MasterRecords::products(), products,
                                        {{Fld::MamulKodu, "5"}, {Fld::ListMamulAdi, "ÇAKIL"}})
                     .value_or(""),
                 QString("Bu kod başka bir mamülde kayıtlı: 5 - KUM\rBaşka bir kod giriniz!!!"));
    }

    // A save with no tax fields or address leaves the list in Browse and stores empty text in
    // those columns, which the count confirms by matching them against '' rather than NULL.
    void emptyTaxFieldsAreStoredAsEmptyText() {
        WeighingRoot root;
        Dataset& list = root.openDataModule().dataset(Ds::SrgFirmalar);
        list.append();
        QVERIFY(!MasterRecords::save(MasterRecords::companies(), list, company("7", "ACME"))
                     .has_value());
        QCOMPARE(list.state(), Dataset::State::Browse);
        QCOMPARE(root.count(R"("Firmalar" WHERE "Firma Kodu" = 7 AND "Firma adi" = 'ACME' AND )"
                            R"("Vergi Dairesi" = '' AND "Vergi No" = '' AND "Adres" = '')"),
                 1);
    }

    // Another station stores the code between the check and the save: nothing is stored and
    // the row stays pending with what was typed.
    void codeTakenMeanwhileIsRefusedInsideTheSave() {
        // refusal passes while code 7 is free; addCompany then stores 7 outside the list, and save
        // checks again and returns the clash naming the company that got there first. The list
        // stays in Insert with the typed name, and the table holds only the company root added.
        WeighingRoot root;
        Dataset& list = root.openDataModule().dataset(Ds::SrgFirmalar);
        list.append();
        const Typed typed = company("7", "ACME");
        QVERIFY(!MasterRecords::refusal(MasterRecords::companies(), list, typed).has_value());
        root.addCompany(7, "ÖNCE GELEN");
        QCOMPARE(MasterRecords::save(MasterRecords::companies(), list, typed).value_or(""),
                 QString("Bu kod başka bir firmada kayıtlı: 7 - ÖNCE GELEN\r"
                         "Başka bir kod giriniz!!!"));
        QCOMPARE(list.state(), Dataset::State::Insert);
        QCOMPARE(list.text(Fld::ListFirmaAdi), QString("ACME"));
        QCOMPARE(root.count(R"("Firmalar")"), 1);
    }
};

QTEST_MAIN(MasterRecordsTest)
#include "tst_master_records.moc"
