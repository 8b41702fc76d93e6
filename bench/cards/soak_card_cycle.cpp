// Soak run of the unattended card cycle: one lane (reader 1 on COM3, indicator A on COM1),
// both played by tarti-sim processes on pseudo-terminals, and N card presentations
// (default 10000) with repeat cards, unknown cards, a silent indicator, garbage bytes on both
// lines and a reader unplugged and plugged back. The clock is scripted (20 s per
// presentation, a 5-minute repeat interval), so the harness knows which presentations must
// store a weighing. It reports stored against expected, the outcomes that differed, and the
// resident memory at the start and the end.
//
//   cards_soak [presentations] [seed] [cacheKiB]
//
// cacheKiB sets the working database's page cache (SQLite's default is 2000 KiB, which fills
// as the database grows): a small one shows whether memory that grows is that cache.
#include "core/CardCycle.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {
constexpr int kCards = 40;
constexpr int kRepeatMinutes = 5;
constexpr qint64 kStepMs = 20'000;
const QString kWeight = QStringLiteral("25000");

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// A tarti-sim process on a pseudo-terminal mapped to a COM port of the soak's data root.
struct Simulator {
    std::unique_ptr<QProcess> process;
    QStringList arguments;

    explicit Simulator(QStringList args) : arguments(std::move(args)) { start(); }
    ~Simulator() { stop(); }
    void start() {
        process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QStringLiteral(TARTI_SIM), arguments);
        if (!process->waitForStarted(5000)) qFatal("tarti-sim does not start");
        // It names the pseudo-terminal, then says on its error channel that COM N is mapped.
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains("is now") && waited.elapsed() < 5000) {
            process->waitForReadyRead(100);
            said += process->readAllStandardError();
        }
        if (!said.contains("is now")) qFatal("tarti-sim does not map its port");
    }
    void stop() {
        if (!process) return;
        process->kill();
        process->waitForFinished(5000);
        process.reset();
    }
    void say(const QByteArray& line) {
        process->write(line + '\n');
        process->waitForBytesWritten(1000);
        process->readAllStandardOutput(); // its log of what it sent
    }
    void signal(int number) const { ::kill(pid_t(process->processId()), number); }
    // Stopped by SIGSTOP: the kernel delivers the signal when it next schedules the process.
    bool stopped() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process->processId()));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        return close > 0 && text.mid(close + 2, 1) == "T";
    }
};

enum class Kind { Card, Repeat, Unknown, ReaderGarbage, IndicatorGarbage, Silent, Unplugged };

Kind pick(QRandomGenerator& random) {
    const int roll = int(random.bounded(100));
    if (roll < 66) return Kind::Card;
    if (roll < 76) return Kind::Repeat;
    if (roll < 84) return Kind::Unknown;
    if (roll < 88) return Kind::ReaderGarbage;
    if (roll < 93) return Kind::IndicatorGarbage;
    if (roll < 97) return Kind::Silent;
    return Kind::Unplugged;
}

QString cardId(int n) {
    return QString::number(10001 + n);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int presentations = argc > 1 ? atoi(argv[1]) : 10000;
    QRandomGenerator random(argc > 2 ? quint32(atoi(argv[2])) : 20261213u);

    QTemporaryDir root;
    DataRoot::setPath(root.path());
    DataRootSetup::ensure();
    {
        Connection c(QStringLiteral("soak-setup"));
        c.open(DataRootSetup::defaultWorkingConnectionText());
        c.exec(QStringLiteral("UPDATE \"KartSayi\" SET \"KartSayi\" = 1"));
        c.exec(QStringLiteral("UPDATE \"IndicatorSayi\" SET \"IndicatorSayi\" = 1"));
        c.transaction([&] {
            for (int n = 0; n < kCards; ++n)
                c.exec(QStringLiteral("INSERT INTO \"KartTanim\" (\"KartID\", \"Plaka\", "
                                      "\"Firma Kodu\", \"Firma adi\", \"Mamul Kodu\", "
                                      "\"Mamul Adi\", \"Giris Tarihi\", \"Giris Saati\", "
                                      "\"Giris Tartisi\") VALUES ('%1', '34SK%2', 999999999, "
                                      "'.', 1, 'KUM', '2026-12-12 00:00:00', '08:00', 12000)")
                           .arg(cardId(n))
                           .arg(n));
        });
    }
    Simulator reader({"cardreader", "--id", cardId(0), "--com", "3", "--root", root.path()});
    Simulator indicator({"indicator", "--model", "VARSAYILAN", "--weight", kWeight, "--com", "1",
                         "--root", root.path()});

    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(6, 0)));
    TDM dm;
    dm.create();
    if (!dm.connectWorking(dm.storedConnectionText())) qFatal("working database");
    dm.openAll();
    if (argc > 3)
        dm.ADOCnnTarti().exec(QStringLiteral("PRAGMA cache_size = -%1").arg(atoi(argv[3])));
    CardLanes lanes(CardLanes::Setup::load(dm));
    if (const auto failed = lanes.openAll()) qFatal("%s", qPrintable(*failed));
    CardCycle cycle(dm, lanes, CardCycle::Mode::StoredTare);
    const CardCycle::Parameters parameters{kRepeatMinutes, 4, 0, 0};

    // The links are open and every device answers when an idle tick says so.
    auto idle = [&] {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (cycle.tick(parameters).outcome == CardCycle::Outcome::Idle) return true;
            QThread::msleep(20);
        }
        return false;
    };
    // Presents `id` and runs the tick that sees its whole message and, as a second between
    // ticks gives on site, what the indicator sent meanwhile (`indicatorBytes`).
    auto present = [&](const QString& id, int indicatorBytes) {
        reader.say(id.toLatin1());
        QElapsedTimer waited;
        waited.start();
        while ((lanes.link(CardLanes::Reader1).inBufferCount() < 9 ||
                lanes.link(CardLanes::IndicatorA).inBufferCount() < indicatorBytes) &&
               waited.elapsed() < 10000)
            QThread::msleep(1);
        return cycle.tick(parameters);
    };

    QHash<int, QDateTime> lastStored;
    int lastCard = -1;
    int expectedStored = 0;
    int storedByCycle = 0;
    int mismatches = 0;
    QHash<int, int> outcomes;
    long memoryStart = -1;
    QElapsedTimer elapsed;
    elapsed.start();

    for (int i = 0; i < presentations; ++i) {
        Clock::advance(kStepMs);
        if (!idle()) qFatal("the lane does not come back to idle at presentation %d", i);
        if (i == 100) memoryStart = residentKb(); // after the first weighings warmed caches
        const Kind kind = pick(random);
        int card = int(random.bounded(kCards));
        if (kind == Kind::Repeat && lastCard >= 0) card = lastCard;
        QString id = cardId(card);
        bool definedCard = true;
        bool indicatorSilent = false;
        int indicatorBytes = 16; // twice the message length

        switch (kind) {
        case Kind::Unknown:
            id = QString::number(90000 + random.bounded(9000));
            definedCard = false;
            break;
        case Kind::ReaderGarbage:
            id = QStringLiteral("Z#!?Q"); // no card begins with it
            definedCard = false;
            break;
        case Kind::IndicatorGarbage:
            // Bytes without the start character between frames: the weight is still read.
            indicator.say("raw \\x01\\xff#zz\\x00\\x7f");
            indicatorBytes += 8;
            break;
        case Kind::Silent: {
            indicator.signal(SIGSTOP);
            QElapsedTimer waited;
            waited.start();
            while (!indicator.stopped() && waited.elapsed() < 3000)
                QThread::msleep(1);
            cycle.tick(parameters); // what it sent before it fell silent is flushed
            indicatorSilent = true;
            indicatorBytes = 0;
            break;
        }
        case Kind::Unplugged: {
            reader.stop();
            const CardCycle::Tick gone = cycle.tick(parameters);
            if (gone.outcome != CardCycle::Outcome::Error) ++mismatches;
            reader.start();
            if (!idle()) qFatal("the reader is not found again at presentation %d", i);
            break;
        }
        default:
            break;
        }

        const CardCycle::Tick tick = present(id, indicatorBytes);
        if (indicatorSilent) indicator.signal(SIGCONT);
        ++outcomes[int(tick.outcome)];
        const QDateTime now = Clock::now();
        const bool due =
            !lastStored.contains(card) || lastStored[card].msecsTo(now) > kRepeatMinutes * 60'000;
        const bool expectStore = definedCard && !indicatorSilent && due;
        if (expectStore) {
            ++expectedStored;
            lastStored[card] = now;
            lastCard = card;
        }
        const bool stored = tick.outcome == CardCycle::Outcome::Stored;
        storedByCycle += stored;
        if (stored != expectStore) {
            ++mismatches;
            std::fprintf(stderr, "presentation %d (kind %d, card %s): outcome %d, panel %s\n", i,
                         int(kind), qPrintable(id), int(tick.outcome),
                         qPrintable(QString(tick.panel).replace("\r\n", " / ")));
        }
        if ((i + 1) % 1000 == 0)
            std::printf("%d presentations, %lld s, stored %d of %d expected, RSS %ld kB\n", i + 1,
                        elapsed.elapsed() / 1000, storedByCycle, expectedStored, residentKb());
        std::fflush(stdout);
    }
    const long memoryEnd = residentKb();

    Connection check(QStringLiteral("soak-check"));
    check.open(DataRootSetup::defaultWorkingConnectionText());
    auto scalar = [&](const QString& sql) {
        QSqlQuery q = check.query(sql);
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    const qint64 records = scalar(QStringLiteral("SELECT COUNT(*) FROM \"tartim\""));
    const qint64 backups = scalar(QStringLiteral("SELECT COUNT(*) FROM \"tartimyedek\""));
    const qint64 counter = scalar(QStringLiteral("SELECT \"FisNo\" FROM \"FisNo\""));
    const qint64 wrong = scalar(QStringLiteral(
        "SELECT COUNT(*) FROM \"tartim\" WHERE \"Con\" <> '2' OR \"TCont\" <> '8' OR "
        "\"Cikis Tartisi\" <> 25000 OR \"Net\" <> 13000"));
    const qint64 duplicates = scalar(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT \"Fis No\" FROM \"tartim\" GROUP BY \"Fis No\" HAVING "
        "COUNT(*) > 1)"));
    const qint64 unpaired = scalar(QStringLiteral(
        "SELECT COUNT(*) FROM \"tartim\" t WHERE NOT EXISTS (SELECT 1 FROM \"tartimyedek\" y "
        "WHERE y.\"KayitNo\" = t.\"KayitNo\")"));

    std::printf("\npresentations: %d in %lld s\n", presentations, elapsed.elapsed() / 1000);
    std::printf("weighings expected: %d, stored by the cycle: %d, rows in tartim: %lld, backup "
                "rows: %lld, ticket counter: %lld\n",
                expectedStored, storedByCycle, records, backups, counter);
    std::printf("rows with a wrong value: %lld, ticket numbers twice: %lld, records without "
                "backup: %lld, outcome mismatches: %d\n",
                wrong, duplicates, unpaired, mismatches);
    std::printf("outcomes:");
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        std::printf(" %d=%d", it.key(), it.value());
    std::printf("\nresident memory: %ld kB at presentation 100, %ld kB at the end (%+.1f %%)\n",
                memoryStart, memoryEnd,
                memoryStart > 0 ? 100.0 * (memoryEnd - memoryStart) / memoryStart : 0.0);
    const bool ok = records == expectedStored && storedByCycle == expectedStored &&
                    backups == records && counter == records && wrong == 0 && duplicates == 0 &&
                    unpaired == 0 && mismatches == 0;
    std::printf("%s\n", ok ? "SOAK OK" : "SOAK FAILED");
    return ok ? 0 : 1;
}
