#pragma once

// A data root in a temporary folder with a fresh working database, the print tables opened
// and the carried templates installed; records are written through the weighing queries.

#include "data/DataRootSetup.h"
#include "data/DefaultTemplates.h"
#include "data/WeighingSchema.h"
#include "documents/TicketPrinting.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/Dataset.h"
#include "platform/SiteSettings.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

struct PrintFixture {
    QTemporaryDir root;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<Dataset> fisBilgileri, fisBaslik, yazici, irsaliye, srgTarti1, srgTarti2;

    PrintFixture() {
        static int serial = 0;
        DataRoot::setPath(root.path());
        DataRoot::ensureFolders();
        connection = std::make_unique<Connection>(QStringLiteral("documents-%1").arg(++serial));
        connection->open(QStringLiteral("Provider=SQLite;Data Source=%1")
                             .arg(DataRoot::dataDir() + QStringLiteral("/tarti.db")),
                         Connection::Creation::MayCreate);
        DataRootSetup::ensureWorking(*connection);
        auto open = [&](const char* name) {
            auto ds = std::make_unique<Dataset>(*connection, WeighingSchema::find(name));
            ds->open();
            return ds;
        };
        fisBilgileri = open("FisBilgileri");
        fisBaslik = open("FisBaslik");
        yazici = open("Yazici");
        irsaliye = open("Irsaliye");
        srgTarti1 = open("SrgTarti1");
        srgTarti2 = open("SrgTarti2");
        documents::installDefaultTemplates(DataRoot::reportDir());
        setHeaders("ACAR KUM OCAKLARI", "MERKEZ MAH. 12", "TEL 0212 555 00 00");
    }

    documents::PrintTables tables() { return {*fisBilgileri, *fisBaslik, *yazici, *irsaliye}; }

    void setHeaders(const QString& a, const QString& b, const QString& c) {
        fisBaslik->first();
        fisBaslik->edit();
        fisBaslik->setValue("Baslik1", a);
        fisBaslik->setValue("Baslik2", b);
        fisBaslik->setValue("Baslik3", c);
        fisBaslik->post();
    }

    void setSetting(Dataset& table, const char* field, int value) {
        table.first();
        table.edit();
        table.setValue(field, value);
        table.post();
    }

    // A first weighing, read back through `SrgTarti1` (its Turkish column names).
    Dataset& openWeighing() {
        Dataset& q = *srgTarti1;
        q.append();
        q.setValue("KayitNo", 1);
        q.setValue("Fis No", 17);
        q.setValue("Plaka", "34ABC123");
        q.setValue("Sofor", "ALİ VELİ");
        q.setValue("Sevk Yeri", "İZMİT");
        q.setValue("Firma Kodu", 5);
        q.setValue("Firma Adı", "ŞAHİN İNŞAAT");
        q.setValue("Vergi Dairesi", "KOZYATAĞI");
        q.setValue("Vergi No", "1234567890");
        q.setValue("Adres", "ATAŞEHİR");
        q.setValue("Mamul Kodu", 7);
        q.setValue("Mamul Adı", "KUM");
        q.setValue("Irsaliye No", "4411");
        q.setValue("Arac Tipi", "KAMYON");
        q.setValue("Giriş Tarihi", QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
        q.setValue("Giris Saati", "08:15");
        q.setValue("Giriş Tartısı", 14250);
        q.setValue("GC", "G");
        q.setValue("Ucret", "25");
        q.setValue("Operator", "MEHMET");
        q.setValue("Con", "1");
        q.post();
        q.refresh();
        q.first();
        return q;
    }

    // A completed weighing, read back through `SrgTarti2`.
    Dataset& completedWeighing() {
        Dataset& q = *srgTarti2;
        q.append();
        q.setValue("KayitNo", 2);
        q.setValue("Fis No", 18);
        q.setValue("Plaka", "41KL987");
        q.setValue("Sofor", "HASAN");
        q.setValue("Firma Adı", "ÖZ BETON");
        q.setValue("Mamul Adı", "ÇAKIL");
        q.setValue("Giriş Tarihi", QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
        q.setValue("Giris Saati", "09:00");
        q.setValue("ÇıkışTarihi", QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
        q.setValue("Cikis Saati", "10:30");
        q.setValue("Giriş Tartısı", 12000);
        q.setValue("Çıkış Tartısı", 31500);
        q.setValue("Net", 19500);
        q.setValue("GC", "C");
        q.setValue("Operator", "AYŞE");
        q.setValue("ElOtoT2", "ELLE");
        q.setValue("Con", "2");
        q.post();
        q.refresh();
        q.first();
        return q;
    }

    // The raw printer port as a file the test reads back.
    QString useRawPortFile() {
        const QString port = root.filePath("lpt1");
        QFile file(port);
        file.open(QIODevice::WriteOnly);
        SiteSettings::setValue("printer/rawPort", port);
        return port;
    }
};

// The text of a PDF with its layout (pdftotext -layout; with `pitch`, -fixed: characters
// of that width in points); empty when the tool is missing.
inline QString pdfLayoutText(const QString& pdf, double pitch = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (pitch > 0) args << QStringLiteral("-fixed") << QString::number(pitch);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfWord {
    QString text;
    double left = 0; // mm from the paper's left edge
    double top = 0;  // mm from the paper's top edge
    int page = 0;
};

// The words of a PDF with their boxes (pdftotext -bbox).
inline QList<PdfWord> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return {};
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = -1;
    auto it = word.globalMatch(xml);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(3);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({text, m.captured(1).toDouble() * 25.4 / 72.0,
                      m.captured(2).toDouble() * 25.4 / 72.0, page});
    }
    return words;
}

// On the carried ticket's character grid (2.5 mm and 4.5 mm margins, 10 columns and 6 lines
// per inch): the column (from 1) and line (from 0) where a text starts. A value printed right
// after its ":" reads as one word with it ("1.TARTI:12000"); on a grid the value's column is
// the word's plus the characters before it.
struct GridPlace {
    int line = -1;
    int column = -1;
};
inline GridPlace ticketPlace(const QList<PdfWord>& words, const QString& text) {
    // A whole piece first; then a piece that begins with it (a date run into its time).
    for (bool prefix : {false, true}) {
        for (const PdfWord& w : words) {
            for (int offset = 0; offset < w.text.size(); ++offset) {
                if (offset > 0 && w.text[offset - 1] != u':') continue;
                const QString piece = w.text.mid(offset);
                if (prefix ? piece.startsWith(text) : piece == text)
                    return {int(std::lround((w.top - 4.5) / (25.4 / 6))),
                            int(std::lround((w.left - 2.5) / 2.54)) + 1 + offset};
            }
        }
    }
    return {};
}
