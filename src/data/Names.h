#pragma once

#include <QString>

// The names of the datasets and fields that more than one file uses, so a typo is a compile
// error and a reader finds every user of a table. The names are the database's own.
namespace Ds {
inline const QString SrgTarti1 = QStringLiteral("SrgTarti1");             // open weighings
inline const QString SrgTarti2 = QStringLiteral("SrgTarti2");             // completed weighings
inline const QString SrgTarti2SonBas = QStringLiteral("SrgTarti2SonBas"); // completed, newest first
inline const QString SrgGenel = QStringLiteral("SrgGenel");               // every weighing
inline const QString SrgGenelYed = QStringLiteral("SrgGenelYed");         // backup rows
inline const QString tartimyedek = QStringLiteral("tartimyedek");
inline const QString SrgFirmalar = QStringLiteral("SrgFirmalar");
inline const QString SrgMamul = QStringLiteral("SrgMamul");
inline const QString SrgFirmalarAdSirala = QStringLiteral("SrgFirmalarAdSirala");
inline const QString SrgMamulAdSirala = QStringLiteral("SrgMamulAdSirala");
inline const QString FisNo = QStringLiteral("FisNo"); // the ticket counter
inline const QString FisBilgileri = QStringLiteral("FisBilgileri");
inline const QString FisBaslik = QStringLiteral("FisBaslik");
inline const QString ManuelTarti = QStringLiteral("ManuelTarti");
inline const QString KodTarti = QStringLiteral("KodTarti");
inline const QString TartiEkran = QStringLiteral("TartiEkran");
inline const QString TartiEkran2 = QStringLiteral("TartiEkran2");
inline const QString Comm = QStringLiteral("Comm");
inline const QString Comm2 = QStringLiteral("Comm2");
inline const QString IstasyonSorgu = QStringLiteral("IstasyonSorgu"); // this station's filter row
} // namespace Ds

// Fields of the weighing records as the open-weighings query names them.
namespace Fld {
inline const QString KayitNo = QStringLiteral("KayitNo");
inline const QString FisNo = QStringLiteral("Fis No");
inline const QString Plaka = QStringLiteral("Plaka");
inline const QString FirmaKodu = QStringLiteral("Firma Kodu");
inline const QString FirmaAdi = QStringLiteral("Firma Adı");
inline const QString MamulKodu = QStringLiteral("Mamul Kodu");
inline const QString MamulAdi = QStringLiteral("Mamul Adı");
inline const QString GirisTarihi = QStringLiteral("Giriş Tarihi");
inline const QString GirisSaati = QStringLiteral("Giris Saati");
inline const QString GirisTartisi = QStringLiteral("Giriş Tartısı");
inline const QString CikisTarihi = QStringLiteral("Cikis Tarihi");
inline const QString CikisSaati = QStringLiteral("Cikis Saati");
inline const QString CikisTartisi = QStringLiteral("Cikis Tartisi");
inline const QString Net = QStringLiteral("Net");
inline const QString Con = QStringLiteral("Con");
inline const QString TCont = QStringLiteral("TCont");
inline const QString ElOtoT1 = QStringLiteral("ElOtoT1");
inline const QString ElOtoT2 = QStringLiteral("ElOtoT2");
// In the company and product lists.
inline const QString ListFirmaAdi = QStringLiteral("Firma adi");
inline const QString ListMamulAdi = QStringLiteral("Mamul Adi");
} // namespace Fld
