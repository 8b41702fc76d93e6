// The service codes: the challenge, the derived code with its key, the typed-code checks, the
// codes and key of the site settings, and the service staff's command-line tool.
#include "core/ServiceCode.h"
#include "platform/DataRoot.h"
#include "platform/SiteSettings.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using ServiceCode::Typed;
using ServiceCode::Unlock;

// Covers the service codes: random six-digit challenges, an eight-digit code derived from a key, a
// challenge and the time to the hour, the verdicts on typed text, and settingsLock, which maps a
// typed code to what it unlocks from the codes and key in the site settings. init gives every test
// function and every data row a fresh temporary data root, so values written with
// SiteSettings::setValue never reach the next row or test. The last slot runs the command-line
// tool and checks that it prints the same code derived here. These metatype declarations let Typed
// and Unlock serve as data columns and QCOMPARE values.
Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(Unlock)

namespace {
const QByteArray kKey = "site-key-of-the-test";
// The reference time is 10:15:30; rows below shift it to show which changes alter the code.
const QDateTime kAt(QDate(2026, 12, 13), QTime(10, 15, 30));
} // namespace

class ServiceCodeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> root;

private slots:
    void init() {
        // Replacing the pointer destroys the previous temporary directory before the new root is
        // set.
        root = std::make_unique<QTemporaryDir>();
        DataRoot::setPath(root->path());
    }

    void challengeIsSixVariedDigits() {
        QSet<QString> seen;
        int sameDigitSix = 0;
        for (int i = 0; i < 200; ++i) {
            const QString c = ServiceCode::newChallenge();
            QCOMPARE(c.size(), 6);
            // Each challenge must pass the same digit check applied to typed codes.
            QCOMPARE(ServiceCode::check(c), Typed::Digits);
            if (c.count(c.at(0)) == 6) ++sameDigitSix;
            seen.insert(c);
        }
        // Six equal digits are one draw in a hundred thousand.
        QVERIFY2(sameDigitSix <= 1, "the digits of a challenge are drawn alike");
        // Among 200 challenges at most five may repeat.
        QVERIFY(seen.size() >= 195);
    }

    void derivedCodeDependsOnEveryInput_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("challenge");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<bool>("same");
        // 10:15:30 plus 40 minutes is 10:55:30, still hour 10, so the code must stay the same.
        QTest::newRow("same hour, other minute")
            << kKey << "123456" << kAt.addSecs(40 * 60) << true;
        // Plus 3600 seconds gives 11:15:30, a new hour, so the code must change.
        QTest::newRow("next hour") << kKey << "123456" << kAt.addSecs(3600) << false;
        QTest::newRow("next day") << kKey << "123456" << kAt.addDays(1) << false;
        QTest::newRow("next month") << kKey << "123456" << kAt.addMonths(1) << false;
        QTest::newRow("next year") << kKey << "123456" << kAt.addYears(1) << false;
        for (int digit = 0; digit < 6; ++digit) {
            QString other = QStringLiteral("123456");
            other[digit] = QLatin1Char('9');
            // Each row replaces one digit with 9; the first row, for example, is "923456".
            QTest::addRow("digit %d of the challenge", digit + 1) << kKey << other << kAt << false;
        }
        QTest::newRow("other key") << QByteArray("another-site") << "123456" << kAt << false;
    }
    void derivedCodeDependsOnEveryInput() {
        QFETCH(QByteArray, key);
        QFETCH(QString, challenge);
        QFETCH(QDateTime, at);
        QFETCH(bool, same);
        // The reference is always built from kKey, "123456" and kAt, so each row changes exactly
        // one input against it.
        const QString reference = ServiceCode::derived(kKey, QStringLiteral("123456"), kAt);
        const QString code = ServiceCode::derived(key, challenge, at);
        QCOMPARE(code.size(), 8);
        QCOMPARE(ServiceCode::check(code), Typed::Digits);
        QCOMPARE(code == reference, same);
    }

    void typedCodeChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Typed>("verdict");
        // Fewer than three characters, even none, are too short; three digits already pass.
        QTest::newRow("empty") << "" << Typed::TooShort;
        QTest::newRow("two digits") << "12" << Typed::TooShort;
        QTest::newRow("three digits") << "123" << Typed::Digits;
        QTest::newRow("a letter") << "12a45678" << Typed::NotDigits;
        QTest::newRow("a blank") << "1234 678" << Typed::NotDigits;
        // Only ASCII digits count: Arabic-Indic digits are refused like letters.
        QTest::newRow("digits of another script") << "١٢٣٤٥" << Typed::NotDigits;
    }
    void typedCodeChecks() {
        QFETCH(QString, typed);
        QFETCH(Typed, verdict);
        QCOMPARE(ServiceCode::check(typed), verdict);
        // A refusal text exists for every verdict except Digits.
        QCOMPARE(ServiceCode::refusal(verdict).isEmpty(), verdict == Typed::Digits);
    }

    void codesComeFromTheSiteSettings_data() {
        QTest::addColumn<bool>("ownCodes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Unlock>("opens");
        QTest::newRow("default: manual correction")
            << false << "57306419" << Unlock::ManualCorrection;
        QTest::newRow("default: weighing source") << false << "68417520" << Unlock::WeighingSource;
        QTest::newRow("default: archive transfer")
            << false << "79528631" << Unlock::ArchiveTransfer;
        // Three digits pass the check but match no code, so they open nothing.
        QTest::newRow("default: three digits") << false << "123" << Unlock::Nothing;
        QTest::newRow("own: manual correction") << true << "11111111" << Unlock::ManualCorrection;
        QTest::newRow("own: weighing source") << true << "22222222" << Unlock::WeighingSource;
        QTest::newRow("own: archive transfer") << true << "33333333" << Unlock::ArchiveTransfer;
        // Once the site sets its own codes, the built-in default for the same purpose stops
        // working.
        QTest::newRow("own: a default no longer opens") << true << "68417520" << Unlock::Nothing;
    }
    void codesComeFromTheSiteSettings() {
        QFETCH(bool, ownCodes);
        QFETCH(QString, typed);
        QFETCH(Unlock, opens);
        // The own codes are written to this row's fresh root, so default rows never see them.
        if (ownCodes) {
            SiteSettings::setValue("service/manualCorrectionCode", "11111111");
            SiteSettings::setValue("service/weighingSourceCode", "22222222");
            SiteSettings::setValue("service/archiveTransferCode", "33333333");
        }
        QCOMPARE(ServiceCode::settingsLock(typed, "123456", kAt), opens);
    }

    void derivedCodeUsesTheSitesKey() {
        SiteSettings::setValue("service/key", QString::fromLatin1(kKey));
        const QString code = ServiceCode::derived(kKey, "654321", kAt);
        // A code derived with the key stored in the site settings unlocks the serial settings;
        // another challenge, the next hour or a changed key each open nothing.
        QCOMPARE(ServiceCode::settingsLock(code, "654321", kAt), Unlock::SerialSettings);
        QCOMPARE(ServiceCode::settingsLock(code, "654322", kAt), Unlock::Nothing);
        QCOMPARE(ServiceCode::settingsLock(code, "654321", kAt.addSecs(3600)), Unlock::Nothing);
        SiteSettings::setValue("service/key", "changed");
        QCOMPARE(ServiceCode::settingsLock(code, "654321", kAt), Unlock::Nothing);
    }

    void aSiteWithoutKeyGetsItsOwn() {
        const QString first = SiteSettings::serviceKey();
        // With no key stored, serviceKey creates one of at least 32 characters, stores it, and
        // returns the same one afterwards.
        QVERIFY(first.size() >= 32);
        QCOMPARE(SiteSettings::value("service/key", {}), first); // written to tarti.ini
        QCOMPARE(SiteSettings::serviceKey(), first);
        QTemporaryDir other;
        // Another data root has no key yet, so it gets a different one; init restores a fresh root
        // for the next test.
        DataRoot::setPath(other.path());
        QVERIFY(SiteSettings::serviceKey() != first);
    }

    void toolPrintsTheCodeTheScreenAccepts() {
        SiteSettings::setValue("service/key", QString::fromLatin1(kKey));
        const QString expected = ServiceCode::derived(kKey, "482915", kAt);
        // The tool runs twice: once given the key itself, once given the data root whose settings
        // hold it.
        for (const QStringList& source : {QStringList{"--key", QString::fromLatin1(kKey)},
                                          QStringList{"--root", root->path()}}) {
            QProcess tool;
            tool.start(TARTI_SERVICECODE,
                       source + QStringList{"--challenge", "482915", "--at", "2026-12-13 10:59"});
            QVERIFY(tool.waitForFinished(10000));
            QCOMPARE(tool.exitCode(), 0);
            QCOMPARE(QString::fromLatin1(tool.readAllStandardOutput()).trimmed(), expected);
        }
        QProcess refused;
        refused.start(TARTI_SERVICECODE, {"--key", "k", "--challenge", "12a456"});
        QVERIFY(refused.waitForFinished(10000));
        // A challenge containing a letter makes the tool exit with code 2.
        QCOMPARE(refused.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(ServiceCodeTest)
#include "tst_service_code.moc"
