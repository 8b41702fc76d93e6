/*
 * Tests the settings layer. ProfileFile reads and writes a sectioned key=value file down to the
 * byte. BoardSettings maps its sections to page texts, bold flags, speed, width, COM port and
 * clock mode. TurkishCodePage converts text to and from a one-byte code page, and PortMapping
 * turns a port number into a device path. Before each test, init points path_ at the settings file
 * in the object's temporary directory, deletes any old copy and clears the port-pattern variable,
 * so no test sees another's file or environment. Files are compared as raw bytes, so line-end or
 * encoding changes fail.
 */
#include "BoardSettings.h"
#include "OldToolFile.h"
#include "PortMapping.h"
#include "ProfileFile.h"
#include "TurkishCodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened reads as an empty array instead of failing here.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure QVERIFY returns from this helper only: the test is marked failed but its caller keeps
// running.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstRunWithoutFileGivesDefaults();
    void readsTheOldToolsFile();
    void writingTheSameValuesKeepsTheFileByteForByte();
    void turkishNamesAndPagesRoundTripInTheCodePage();
    void profileReadRules_data();
    void profileReadRules();
    void writingOneKeyKeepsEverythingElse();
    void valuesTheProfileReadWouldAlterSurvive_data();
    void valuesTheProfileReadWouldAlterSurvive();
    void unusableValuesTakeDefaults();
    void textOutsideTheCodePage();
    void failedSaveIsReported();
    void portDevices_data();
    void portDevices();
    void portPatternComesFromEnvironmentThenFileThenDefault();

private:
    // One directory serves every test function, since QtTest runs them all on one object; it is
    // removed when that object is destroyed.
    QTemporaryDir dir_;
    QString path_;
};

// QtTest calls init before each test function, so each starts with no file and no environment
// override.
void SettingsFileTest::init() {
    path_ = QDir(dir_.path()).filePath(BoardSettings::fileName());
    QFile::remove(path_);
    qunsetenv("KORALIN_PORT_PATTERN");
}

// Loading succeeds when the file is missing, and reading defaults must not create it, as the last
// check shows.
void SettingsFileTest::firstRunWithoutFileGivesDefaults() {
    ProfileFile file(path_);
    QVERIFY(file.load());
    const BoardSettings settings = BoardSettings::read(file);
    for (int i = 0; i < BoardSettings::PageCount; ++i) {
        QVERIFY(settings.pages[i].isEmpty());
        QVERIFY(!settings.bold[i]);
    }
    QCOMPARE(settings.speed, "1");
    // The width is checked through widthForIndex, so the test depends on the width the default
    // index gives, not on the index itself.
    QCOMPARE(BoardSettings::widthForIndex(settings.widthIndex), 10);
    QCOMPARE(settings.comPort, 1);
    QCOMPARE(settings.clockMode, 1);
    QVERIFY(!QFile::exists(path_));
}

void SettingsFileTest::readsTheOldToolsFile() {
    writeBytes(path_, OldToolFile);
    ProfileFile file(path_);
    QVERIFY(file.load());
    const BoardSettings settings = BoardSettings::read(file);
    QCOMPARE(settings.pages[0], QString::fromUtf8("HOŞ GELDİNİZ"));
    QCOMPARE(settings.pages[1], QString::fromUtf8("GÜVENLİK ŞİRKETİ"));
    QVERIFY(settings.pages[2].isEmpty());
    QVERIFY(settings.bold[0]);
    QVERIFY(!settings.bold[1]);
    QCOMPARE(settings.speed, "2");
    QCOMPARE(BoardSettings::widthForIndex(settings.widthIndex), 20);
    QCOMPARE(settings.comPort, 3);
    QCOMPARE(settings.clockMode, 2);
}

// Nothing changes, so the save must give back the old tool's file unchanged: same line ends, key
// order and spacing.
void SettingsFileTest::writingTheSameValuesKeepsTheFileByteForByte() {
    writeBytes(path_, OldToolFile);
    ProfileFile file(path_);
    QVERIFY(file.load());
    const BoardSettings settings = BoardSettings::read(file);
    BoardSettings::writeComPort(file, QString::number(settings.comPort));
    settings.writeAfterSend(file);
    QVERIFY(file.save());
    QCOMPARE(readBytes(path_), OldToolFile);
}

void SettingsFileTest::turkishNamesAndPagesRoundTripInTheCodePage() {
    BoardSettings settings;
    settings.pages[0] = QString::fromUtf8("ŞİĞÜÖÇ ığüşöç");
    settings.pages[9] = QString::fromUtf8("İYİ YOLCULUKLAR");
    settings.bold[9] = true;
    settings.speed = "2";
    settings.widthIndex = 1;
    settings.clockMode = 2;
    {
        ProfileFile file(path_);
        QVERIFY(file.load());
        BoardSettings::writeComPort(file, "7");
        settings.writeAfterSend(file);
        QVERIFY(file.save());
    }
    const QByteArray bytes = readBytes(path_);
    // The expected bytes use the code page, the same mapping textOutsideTheCodePage checks, so the
    // section name, keys and values are all written as one byte per character.
    QVERIFY(bytes.contains("\r\n[Yaz\xFDH\xFDz\xFD]\r\nH\xFDz=2\r\n"));
    QVERIFY(bytes.contains("\r\nSayfa0=\xDE\xDD\xD0\xDC\xD6\xC7 \xFD\xF0\xFC\xFE\xF6\xE7\r\n"));
    QVERIFY(bytes.contains("\r\nSayfa9=\xDDY\xDD YOLCULUKLAR\r\n"));
    // Every LF must belong to a CR LF pair, so the file has no bare LF line ends.
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));

    ProfileFile file(path_);
    QVERIFY(file.load());
    const BoardSettings back = BoardSettings::read(file);
    QCOMPARE(back.pages, settings.pages);
    QCOMPARE(back.bold, settings.bold);
    QCOMPARE(back.speed, settings.speed);
    QCOMPARE(back.widthIndex, settings.widthIndex);
    QCOMPARE(back.comPort, 7);
    QCOMPARE(back.clockMode, settings.clockMode);
}

// Reading trims spaces and tabs around names and values, ignores case in section and key names,
// and strips one matching pair of outer quotes. A lone quote stays. LF-only and unterminated last
// lines are accepted. With ReadBuffer a 400-character value comes back as 349 characters.
void SettingsFileTest::profileReadRules_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QByteArray("[Sayfalar]\r\nSayfa0=ABC\r\n") << "ABC";
    QTest::newRow("spaces around") << QByteArray("[Sayfalar]\r\n  Sayfa0 =  A B  \t\r\n") << "A B";
    QTest::newRow("names in any case") << QByteArray("[SAYFALAR]\r\nsayfa0=ABC\r\n") << "ABC";
    QTest::newRow("double quotes") << QByteArray("[Sayfalar]\r\nSayfa0=\"ABC\"\r\n") << "ABC";
    QTest::newRow("single quotes") << QByteArray("[Sayfalar]\r\nSayfa0='ABC'\r\n") << "ABC";
    QTest::newRow("one quote stays") << QByteArray("[Sayfalar]\r\nSayfa0=\"ABC\r\n") << "\"ABC";
    QTest::newRow("LF only") << QByteArray("[Sayfalar]\nSayfa1=X\nSayfa0=ABC\n") << "ABC";
    QTest::newRow("no final line end") << QByteArray("[Sayfalar]\r\nSayfa0=ABC") << "ABC";
    QTest::newRow("other section") << QByteArray("[Sayfa]\r\nSayfa0=ABC\r\n") << "";
    QTest::newRow("missing") << QByteArray("[Sayfalar]\r\nSayfa1=ABC\r\n") << "";
    QTest::newRow("frame marks") << QByteArray("[Sayfalar]\r\nSayfa0=[{><}]\xE9\r\n")
                                 << QString::fromUtf8("[{><}]é");
    QTest::newRow("cut to 349") << "[Sayfalar]\r\nSayfa0=" + QByteArray(400, 'x') + "\r\n"
                                << QString(349, 'x');
}

void SettingsFileTest::profileReadRules() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    writeBytes(path_, content);
    ProfileFile file(path_);
    QVERIFY(file.load());
    QCOMPARE(file.value("Sayfalar", "Sayfa0", BoardSettings::ReadBuffer), expected);
}

// A changed key's line is rewritten with no spaces around "=". A new key in an existing section
// goes after that section's last key, before the blank line. A new section goes at the end of the
// file.
void SettingsFileTest::writingOneKeyKeepsEverythingElse() {
    writeBytes(path_, "; elle yazıldı\r\n"
                      "[Sayfalar]\r\n"
                      "Sayfa0 = ESKİ\r\n"
                      "Sayfa1=B\r\n"
                      "\r\n"
                      "[Başka]\r\n"
                      "anahtar=değer\n");
    ProfileFile file(path_);
    QVERIFY(file.load());
    file.setValue("Sayfalar", "Sayfa0", QString::fromUtf8("YENİ"));
    file.setValue("Sayfalar", "Sayfa2", "C");
    file.setValue("MSCOM", "comport", "4");
    QVERIFY(file.save());
    // Untouched lines keep their bytes (also the UTF-8 ones, read as code-page text); only
    // the line end of the last line becomes CR LF.
    QCOMPARE(readBytes(path_), QByteArray("; elle yazıldı\r\n"
                                          "[Sayfalar]\r\n"
                                          "Sayfa0=YEN\xDD\r\n"
                                          "Sayfa1=B\r\n"
                                          "Sayfa2=C\r\n"
                                          "\r\n"
                                          "[Başka]\r\n"
                                          "anahtar=değer\r\n"
                                          "[MSCOM]\r\n"
                                          "comport=4\r\n"));
}

// Values that reading would trim or unquote are written inside double quotes. For example "ABC "
// is saved as "ABC " in quotes and read back with the quotes stripped. A quote in the middle needs
// no wrapping and is written bare.
void SettingsFileTest::valuesTheProfileReadWouldAlterSurvive_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("leading spaces") << "  ABC" << QByteArray("Sayfa0=\"  ABC\"");
    QTest::newRow("trailing space") << "ABC " << QByteArray("Sayfa0=\"ABC \"");
    QTest::newRow("in double quotes") << "\"ABC\"" << QByteArray("Sayfa0=\"\"ABC\"\"");
    QTest::newRow("in single quotes") << "'A'" << QByteArray("Sayfa0=\"'A'\"");
    QTest::newRow("quote inside") << "A\"B" << QByteArray("Sayfa0=A\"B");
}

void SettingsFileTest::valuesTheProfileReadWouldAlterSurvive() {
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    {
        ProfileFile file(path_);
        file.setValue("Sayfalar", "Sayfa0", value);
        QVERIFY(file.save());
    }
    QVERIFY(readBytes(path_).contains("\r\n" + line + "\r\n"));
    ProfileFile file(path_);
    QVERIFY(file.load());
    QCOMPARE(file.value("Sayfalar", "Sayfa0"), value);
}

// Each value here is out of range or not a number (speed 7, SYS=x, comport 12), and each reads
// back as its default.
void SettingsFileTest::unusableValuesTakeDefaults() {
    writeBytes(path_, "[Yaz\xFDH\xFDz\xFD]\r\nH\xFDz=7\r\n[KarakterSys]\r\nSYS=x\r\n"
                      "[MSCOM]\r\ncomport=12\r\n[KalnHarf]\r\nSyfa0=2\r\n");
    ProfileFile file(path_);
    QVERIFY(file.load());
    const BoardSettings settings = BoardSettings::read(file);
    QCOMPARE(settings.speed, "1");
    QCOMPARE(settings.widthIndex, 0);
    QCOMPARE(settings.comPort, 1);
    QVERIFY(!settings.bold[0]);
}

void SettingsFileTest::textOutsideTheCodePage() {
    // Characters the code page lacks become "?", one byte each, as Windows converts them.
    QCOMPARE(TurkishCodePage::encode(QString::fromUtf8("a€ā😀ş")), QByteArray("a\x80??\xFE"));
    QCOMPARE(TurkishCodePage::decode("\xDD\xFD\xDE\xFE\xD0\xF0"), QString::fromUtf8("İıŞşĞğ"));
}

// The "yok" subdirectory does not exist, and save does not create it, so it must fail and give a
// reason.
void SettingsFileTest::failedSaveIsReported() {
    ProfileFile file(QDir(dir_.path()).filePath("yok/" + BoardSettings::fileName()));
    file.setValue("MSCOM", "comport", "1");
    QString reason;
    QVERIFY(!file.save(&reason));
    QVERIFY(!reason.isEmpty());
}

// {N} stands for the port number and {N-1} for one less, so port 3 with /dev/ttyUSB{N-1} gives
// /dev/ttyUSB2. A pattern with no placeholder is used as it is for every port.
void SettingsFileTest::portDevices_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    QTest::newRow("Linux built-in") << "/dev/ttyS{N-1}" << 1 << "/dev/ttyS0";
    QTest::newRow("USB adapter") << "/dev/ttyUSB{N-1}" << 3 << "/dev/ttyUSB2";
    QTest::newRow("Windows") << "COM{N}" << 9 << "COM9";
    QTest::newRow("one fixed device") << "/dev/pts/7" << 4 << "/dev/pts/7";
}

void SettingsFileTest::portDevices() {
    QFETCH(QString, pattern);
    QFETCH(int, port);
    QFETCH(QString, device);
    QCOMPARE(PortMapping::devicePath(pattern, port), device);
}

// The pattern is taken first from the environment, then from the SeriPort/Aygit key, then from the
// default. addDefaultIfMissing writes the default only when the key is absent, so the second call
// leaves the USB pattern in place.
void SettingsFileTest::portPatternComesFromEnvironmentThenFileThenDefault() {
    ProfileFile file(path_);
    QCOMPARE(PortMapping::pattern(file), PortMapping::defaultPattern());
    PortMapping::addDefaultIfMissing(file);
    QCOMPARE(file.value("SeriPort", "Aygit"), PortMapping::defaultPattern());

    file.setValue("SeriPort", "Aygit", "/dev/ttyUSB{N-1}");
    PortMapping::addDefaultIfMissing(file);
    QCOMPARE(PortMapping::pattern(file), "/dev/ttyUSB{N-1}");

    qputenv("KORALIN_PORT_PATTERN", "/dev/pts/9");
    QCOMPARE(PortMapping::pattern(file), "/dev/pts/9");
    // The variable is cleared here as well as in init, so that later tests read the pattern from
    // the file.
    qunsetenv("KORALIN_PORT_PATTERN");
}

QTEST_APPLESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
