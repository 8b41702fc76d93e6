/*
 * Drives the Form1 window against a PseudoTerminal that plays the board. Its slave path reaches
 * the form through KORALIN_PORT_PATTERN, and each test runs in a fresh temporary directory where
 * the form reads and writes its settings file. The form's clock and sleep are replaced, so the
 * sent time is fixed and pauses are recorded instead of waited. BoardMessages records the message
 * boxes for the tests to check. The expected bytes come from BoardFrame::frame and are compared
 * with what the pseudo-terminal's reader thread collected. One board serves the whole run; each
 * test empties it.
 */
#include "BoardFrame.h"
#include "BoardMessages.h"
#include "BoardWidgets.h"
#include "Form1.h"
#include "OldToolFile.h"
#include "PseudoTerminal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The form's clock returns this time until a test changes now_.
const QDateTime SendTime(QDate(2026, 12, 31), QTime(9, 5, 7));
// A relative name, resolved against the current directory. init sets that to a new temporary
// directory, so a test starts with no file unless it writes one.
const QString SettingsFile = QString::fromUtf8("Pano Kayıtları.ini");

// A missing file gives an empty array, so before-and-after comparisons still work when nothing was
// written.
QByteArray settingsBytes() {
    QFile file(SettingsFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY here returns only from this helper; the failure is recorded and the calling
// test goes on.
void writeSettings(const QByteArray& bytes) {
    QFile file(SettingsFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The same code page as the settings file and the board bytes; the stored-page tests convert in
// both directions with these helpers.
QString fromCodePage(const QByteArray& bytes) {
    return QStringDecoder("windows-1254").decode(bytes);
}
QByteArray toCodePage(const QString& text) {
    return QStringEncoder("windows-1254").encode(text);
}

template <typename T> T* child(QWidget* form, const QString& name) {
    return form->findChild<T*>(name);
}

// Object names count from 0, while the tab captions count from 1 ("Sayfa 1" is index 0).
QLineEdit* page(QWidget* form, int index) {
    return child<QLineEdit>(form, QString("Text2_%1").arg(index));
}
QCheckBox* boldBox(QWidget* form, int index) {
    return child<QCheckBox>(form, QString("Check1_%1").arg(index));
}
PageTab* tab(QWidget* form, int index) {
    return child<PageTab>(form, QString("Label6_%1").arg(index));
}
QPushButton* button(QWidget* form, const char* name) {
    return child<QPushButton>(form, name);
}
QComboBox* list(QWidget* form, const char* name) {
    return child<QComboBox>(form, name);
}
QSerialPort* port(QWidget* form) {
    return form->findChild<QSerialPort*>("MSComm1");
}

// All five controls a send turns off; used to confirm they come back after a send, a refusal or a
// failure.
bool sendControlsEnabled(QWidget* form) {
    return button(form, "Command2")->isEnabled() && button(form, "Command3")->isEnabled() &&
           list(form, "Combo1")->isEnabled() && button(form, "Command1")->isEnabled() &&
           button(form, "Command4")->isEnabled();
}

} // namespace

class Form1Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsCarryTheirNamesAndCaptions();
    void startsFromTheSettingsFile();
    void firstRunWithoutSettingsFile();
    void tabsSelectOnePage();
    void reservedCharactersAreRefusedWhileTyping_data();
    void reservedCharactersAreRefusedWhileTyping();
    void storedPagesLoadSendAndSaveUnchanged_data();
    void storedPagesLoadSendAndSaveUnchanged();
    void clearPageAndClearAll();
    void listsTakeNoTypingAndMoveTheFocus();
    void portChangeStoresTheNumberAndReopens();
    void portThatCannotOpenKeepsTheWindowAndThePages();
    void emptyFirstPageRefusesTheSend();
    void sendWritesTheFramedStreamAndStoresTheSettings();
    void sendCannotBeInterruptedByClosing();
    void boardLostDuringTheSendIsReported();
    void clockShowsDateAndTime();
    void pageWidthPanelOpensOnDoubleClick();
    void closeClosesThePort();

private:
    std::unique_ptr<Form1> loadedForm(bool shown = false);

    std::unique_ptr<PseudoTerminal> board_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString startDir_;
    // Each value the form passes to its sleep, in order, since no real waiting is done.
    QList<int> pauses_;
    // Read by the form's clock on every call, so a test can move the time while the form is
    // running.
    QDateTime now_;
};

void Form1Test::initTestCase() {
    board_ = std::make_unique<PseudoTerminal>();
    QVERIFY(board_->isValid());
    startDir_ = QDir::currentPath();
}

void Form1Test::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(dir_->path()));
    // Points the form's port lookup at the board. Other tests use a pattern with {N}, where the
    // port number goes: Com Port 7 becomes "yok7".
    qputenv("KORALIN_PORT_PATTERN", board_->slavePath().toLocal8Bit());
    // The tests expect BoardMessages::shown() to be empty after load when nothing went wrong, and
    // they count its entries from that point.
    BoardMessages::script();
    // Drops bytes left by earlier tests, since the board lives for the whole run.
    board_->clear();
    pauses_.clear();
    now_ = SendTime;
}

void Form1Test::cleanup() {
    // The current directory is moved back before the temporary one is removed, so the removal does
    // not hit the working directory.
    QDir::setCurrent(startDir_);
    dir_.reset();
}

// Clock and sleep are set before FormLoad, so the first clock labels and any port opening already
// use them. A shown form is activated before loading when focus or visibility is checked.
std::unique_ptr<Form1> Form1Test::loadedForm(bool shown) {
    auto form = std::make_unique<Form1>();
    form->setClock([this] { return now_; });
    form->setSleep([this](int ms) { pauses_ << ms; });
    if (shown) {
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) qWarning("window not active");
    }
    form->FormLoad();
    return form;
}

void Form1Test::controlsCarryTheirNamesAndCaptions() {
    auto form = loadedForm();
    QCOMPARE(form->objectName(), "Form1");
    for (int i = 0; i < 10; ++i) {
        QVERIFY(page(form.get(), i));
        // A typed page is limited to 300 characters; stored pages can be longer (see
        // storedPagesLoadSendAndSaveUnchanged).
        QCOMPARE(page(form.get(), i)->maxLength(), 300);
        QCOMPARE(boldBox(form.get(), i)->text(), "KALIN YAZ");
        QCOMPARE(tab(form.get(), i)->text(), QString("Sayfa %1").arg(i + 1));
        QVERIFY(child<QLineEdit>(form.get(), QString("Text3_%1").arg(i))->isHidden());
    }
    QCOMPARE(child<QLabel>(form.get(), "Label3")->text(), QString::fromUtf8("Akan Yazı Hızı"));
    QCOMPARE(child<QLabel>(form.get(), "Label4")->text(), QString::fromUtf8("Karakter Sayısı"));
    QCOMPARE(child<QLabel>(form.get(), "Label5")->text(), "Com Port");
    auto items = [](QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    QCOMPARE(items(list(form.get(), "Combo1")), (QStringList{"1", "2"}));
    QCOMPARE(items(list(form.get(), "Combo2")), (QStringList{"10", "20"}));
    QCOMPARE(items(list(form.get(), "Combo3")),
             (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(child<QRadioButton>(form.get(), "Option3")->text(),
             QString::fromUtf8("Her Sayfa Sonunda Göster"));
    QCOMPARE(child<QRadioButton>(form.get(), "Option4")->text(),
             QString::fromUtf8("Tüm Sayfalar Bitince Göster"));
    QCOMPARE(child<QGroupBox>(form.get(), "Frame2")->title(), "Saat - Tarih");
    QCOMPARE(button(form.get(), "Command2")->text(), QString::fromUtf8("Kayıtları Gönder"));
    QCOMPARE(button(form.get(), "Command1")->text(), QString::fromUtf8("Sayfayı Temizle"));
    QCOMPARE(button(form.get(), "Command4")->text(), QString::fromUtf8("Tüm Sayfaları Temizle"));
    QCOMPARE(button(form.get(), "Command3")->text(), QString::fromUtf8("Çıkış"));
    QCOMPARE(button(form.get(), "Command5")->text(), "TAMAM");
    QVERIFY(child<QWidget>(form.get(), "Frame4")->isHidden());
    QVERIFY(child<QFrame>(form.get(), "Frame5"));
    QVERIFY(child<QLabel>(form.get(), "Label1"));
    QVERIFY(child<QLabel>(form.get(), "Label2"));
    QVERIFY(child<QProgressBar>(form.get(), "ProgressBar1")->isHidden());
    // Timer2 runs from load at 100 ms; clockShowsDateAndTime relies on it picking up a new time
    // within a second.
    QCOMPARE(form->findChild<QTimer*>("Timer2")->interval(), 100);
    QVERIFY(form->findChild<QTimer*>("Timer2")->isActive());
    QCOMPARE(form->findChild<QTimer*>("Timer3")->interval(), 1);
    QVERIFY(!form->findChild<QTimer*>("Timer3")->isActive());
    QVERIFY(port(form.get()));
}

void Form1Test::startsFromTheSettingsFile() {
    writeSettings(OldToolFile);
    auto form = loadedForm();
    QCOMPARE(page(form.get(), 0)->text(), QString::fromUtf8("HOŞ GELDİNİZ"));
    QCOMPARE(page(form.get(), 1)->text(), QString::fromUtf8("GÜVENLİK ŞİRKETİ"));
    // Syfa0=1 under KalnHarf makes page 1 bold.
    QVERIFY(boldBox(form.get(), 0)->isChecked());
    QVERIFY(!boldBox(form.get(), 1)->isChecked());
    // Speed 2 selects "2", SYS=1 selects Combo2's second item (20), comport=3 selects "3", and
    // sirasi=2 selects Option4.
    QCOMPARE(list(form.get(), "Combo1")->currentText(), "2");
    QCOMPARE(list(form.get(), "Combo2")->currentText(), "20");
    QCOMPARE(form->pageWidth(), 20);
    QCOMPARE(list(form.get(), "Combo3")->currentText(), "3");
    QVERIFY(child<QRadioButton>(form.get(), "Option4")->isChecked());

    // Page 1 alone is shown, its tab coloured as selected.
    QVERIFY(!page(form.get(), 0)->isHidden());
    QVERIFY(!boldBox(form.get(), 0)->isHidden());
    for (int i = 1; i < 10; ++i) {
        QVERIFY(page(form.get(), i)->isHidden());
        QVERIFY(boldBox(form.get(), i)->isHidden());
    }
    // The selected tab is coloured (0, 128, 255); the others take the palette's Button colour (see
    // tabsSelectOnePage).
    QCOMPARE(tab(form.get(), 0)->palette().color(QPalette::Window), QColor(0, 128, 255));

    // The port is open on the stored number; the file keeps the old tool's lines and gains
    // only the device pattern section.
    QVERIFY(port(form.get())->isOpen());
    QVERIFY(board_->slavePath().endsWith(port(form.get())->portName()));
    // Loading writes the file back: the old tool's bytes stay as an exact prefix and only the
    // device section follows.
    QVERIFY(settingsBytes().startsWith(OldToolFile));
    QVERIFY(settingsBytes().mid(OldToolFile.size()).startsWith("[SeriPort]\r\nAygit="));
    QVERIFY(BoardMessages::shown().isEmpty());
}

void Form1Test::firstRunWithoutSettingsFile() {
    auto form = loadedForm();
    for (int i = 0; i < 10; ++i) {
        QVERIFY(page(form.get(), i)->text().isEmpty());
        QVERIFY(!boldBox(form.get(), i)->isChecked());
    }
    QCOMPARE(list(form.get(), "Combo1")->currentText(), "1");
    QCOMPARE(form->pageWidth(), 10);
    QCOMPARE(list(form.get(), "Combo3")->currentText(), "1");
    QVERIFY(child<QRadioButton>(form.get(), "Option3")->isChecked());
    // A first run writes a new file that starts with port 1.
    QVERIFY(settingsBytes().startsWith("[MSCOM]\r\ncomport=1\r\n"));
}

void Form1Test::tabsSelectOnePage() {
    auto form = loadedForm(true);
    // Clicking the fifth tab (index 4) shows only that page and its bold box, colours that tab and
    // focuses the page.
    QTest::mouseClick(tab(form.get(), 4), Qt::LeftButton);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(page(form.get(), i)->isVisible(), i == 4);
        QCOMPARE(boldBox(form.get(), i)->isVisible(), i == 4);
        QCOMPARE(tab(form.get(), i)->palette().color(QPalette::Window) == QColor(0, 128, 255),
                 i == 4);
    }
    QCOMPARE(tab(form.get(), 0)->palette().color(QPalette::Window),
             tab(form.get(), 0)->palette().color(QPalette::Button));
    QCOMPARE(form->focusWidget(), page(form.get(), 4));
}

void Form1Test::reservedCharactersAreRefusedWhileTyping_data() {
    QTest::addColumn<QChar>("reserved");
    // These are the characters the framing uses as marks; each data row is named after its
    // character in UTF-8.
    for (QChar c : QString::fromUtf8("{><}[]é"))
        QTest::newRow(QString(c).toUtf8()) << c;
}

void Form1Test::reservedCharactersAreRefusedWhileTyping() {
    QFETCH(QChar, reserved);
    // The second page (Sayfa1) comes from the file already holding the refused character.
    writeSettings("[Sayfalar]\r\nSayfa1=P" + toCodePage(reserved) + "\r\n");
    auto form = loadedForm(true);
    QLineEdit* box = page(form.get(), 0);
    QTest::keyClicks(box, "AB");
    // The event carries only text and no key code, so refusal must go by the character. A layout
    // without such a key could not produce it any other way.
    QKeyEvent refused(QEvent::KeyPress, 0, Qt::NoModifier, QString(reserved));
    QApplication::sendEvent(box, &refused);
    QCOMPARE(box->text(), "AB");
    // The next key is taken again, Turkish letters too.
    QKeyEvent turkish(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("Ş"));
    QApplication::sendEvent(box, &turkish);
    QTest::keyClicks(box, "C");
    QCOMPARE(box->text(), QString::fromUtf8("ABŞC"));

    // A paste loses them.
    box->insert(QString("X") + reserved + "Y");
    QCOMPARE(box->text(), QString::fromUtf8("ABŞCXY"));

    // A page that came with one from the file keeps it while it is edited; what is typed or
    // pasted into it is still refused.
    QLineEdit* loaded = page(form.get(), 1);
    QCOMPARE(loaded->text(), QString("P") + reserved);
    // Moves the cursor to the end without selecting, so the typed "Q" is added after the loaded
    // text.
    loaded->end(false);
    QTest::keyClicks(loaded, "Q");
    QKeyEvent again(QEvent::KeyPress, 0, Qt::NoModifier, QString(reserved));
    QApplication::sendEvent(loaded, &again);
    loaded->insert(QString("X") + reserved + "Y");
    QCOMPARE(loaded->text(), QString("P") + reserved + "QXY");
}

// The settings file is the operator's: a page is shown as it is stored, frame marks and
// length included, and the send writes it back unchanged. Such a page reaches the board as
// the framing writes any page text.
void Form1Test::storedPagesLoadSendAndSaveUnchanged_data() {
    // The bytes of page 1 as stored in the file, in windows-1254.
    QTest::addColumn<QByteArray>("stored"); // page 1 in the file, windows-1254
    QTest::newRow("mark inside") << QByteArray("KAPI}2");
    QTest::newRow("every mark") << QByteArray("{><}[]\xE9");
    QTest::newRow("marks at both ends") << QByteArray("[G\xDDR\xDD\xDE]");
    // 321 characters, over the 300 a typed page allows; the page must still load whole.
    QTest::newRow("longer than typing allows") << QByteArray(320, 'x') + "}";
}

void Form1Test::storedPagesLoadSendAndSaveUnchanged() {
    QFETCH(QByteArray, stored);
    QByteArray file = OldToolFile;
    // The whole page-1 line of OldToolFile is swapped. The check below confirms the stored bytes
    // made it into the file and the test is not running on an unchanged file.
    file.replace("Sayfa0=HO\xDE GELD\xDDN\xDDZ\r\n", "Sayfa0=" + stored + "\r\n");
    QVERIFY(file.contains(stored));
    writeSettings(file);
    auto form = loadedForm();
    QLineEdit* box = page(form.get(), 0);
    QCOMPARE(box->text(), fromCodePage(stored));

    // Taken after load, because loading itself adds the device section. The send must then leave
    // the file byte for byte as it is.
    const QByteArray afterLoad = settingsBytes();
    button(form.get(), "Command2")->click();
    // The send finishes through the event loop; QTRY_VERIFY keeps it running until isSending()
    // turns false.
    QTRY_VERIFY(!form->isSending());
    QVERIFY(BoardMessages::shown().isEmpty());
    QCOMPARE(settingsBytes(), afterLoad);

    BoardFrame::Request request;
    // Mirrors OldToolFile with page 1 replaced: bold page 1, page 2, width 20, speed 2, clock mode
    // 2, and the unchanged SendTime.
    request.pages[0] = {fromCodePage(stored), true};
    request.pages[1] = {QString::fromUtf8("GÜVENLİK ŞİRKETİ"), false};
    request.width = 20;
    request.speed = "2";
    request.clockMode = 2;
    request.at = SendTime;
    const QByteArray expected = BoardFrame::frame(request).stream();
    // The reader thread collects bytes on its own schedule, so the test waits for the full count
    // before comparing.
    QVERIFY(board_->waitForBytes(expected.size(), 3000));
    QCOMPARE(board_->bytes(), expected);
    QVERIFY(board_->bytes().contains(stored));

    // Emptied, the page takes typing up to the usual length again.
    button(form.get(), "Command1")->click();
    QCOMPARE(box->maxLength(), 300);
}

void Form1Test::clearPageAndClearAll() {
    auto form = loadedForm();
    for (int i = 0; i < 10; ++i) {
        page(form.get(), i)->setText(QString("P%1").arg(i));
        boldBox(form.get(), i)->setChecked(true);
    }
    // Selects index 2 as a tab click would. "Sayfayı Temizle" then empties only that page and its
    // bold box.
    form->Label6Click(2);
    button(form.get(), "Command1")->click();
    QVERIFY(page(form.get(), 2)->text().isEmpty());
    QVERIFY(!boldBox(form.get(), 2)->isChecked());
    QCOMPARE(page(form.get(), 3)->text(), "P3");
    QVERIFY(boldBox(form.get(), 3)->isChecked());

    // "Tüm Sayfaları Temizle" empties all ten pages and selects page 1 again.
    button(form.get(), "Command4")->click();
    for (int i = 0; i < 10; ++i) {
        QVERIFY(page(form.get(), i)->text().isEmpty());
        QVERIFY(!boldBox(form.get(), i)->isChecked());
        QCOMPARE(page(form.get(), i)->isHidden(), i != 0);
    }
    QCOMPARE(tab(form.get(), 0)->palette().color(QPalette::Window), QColor(0, 128, 255));
    QCOMPARE(tab(form.get(), 2)->palette().color(QPalette::Window),
             tab(form.get(), 2)->palette().color(QPalette::Button));
}

void Form1Test::listsTakeNoTypingAndMoveTheFocus() {
    auto form = loadedForm(true);
    // Snapshot of the file: the key presses below must neither choose an item nor save anything.
    const QByteArray storedBefore = settingsBytes();
    for (const char* name : {"Combo1", "Combo3"}) {
        QComboBox* combo = list(form.get(), name);
        combo->setFocus();
        // A combo box would normally jump to item "2" on this key. Here the index stays at 0 and
        // focus moves to the send button.
        QTest::keyClick(combo, '2');
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command2"));
    }
    QCOMPARE(settingsBytes(), storedBefore);

    // Arrow keys still choose.
    list(form.get(), "Combo1")->setFocus();
    // The down arrow moves from "1" to "2", so arrow keys are not blocked.
    QTest::keyClick(list(form.get(), "Combo1"), Qt::Key_Down);
    QCOMPARE(list(form.get(), "Combo1")->currentText(), "2");

    // Opens the width panel, where a key typed in Combo2 sends the focus to its "TAMAM" button.
    form->Frame5DblClick();
    QComboBox* width = list(form.get(), "Combo2");
    width->setFocus();
    QTest::keyClick(width, 'x');
    QCOMPARE(width->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command5"));
}

void Form1Test::portChangeStoresTheNumberAndReopens() {
    auto form = loadedForm();
    QComboBox* ports = list(form.get(), "Combo3");
    // setCurrentIndex emits no activated signal, and the form reacts to activated, so it is
    // emitted by hand. Index 4 is port 5.
    ports->setCurrentIndex(4);
    emit ports->activated(4);
    QVERIFY(port(form.get())->isOpen());
    QVERIFY(settingsBytes().contains("[MSCOM]\r\ncomport=5\r\n"));
    QVERIFY(BoardMessages::shown().isEmpty());

    // Now one that does not exist: reported, the choice kept, the pages untouched.
    page(form.get(), 0)->setText("KORU");
    // {N} becomes the chosen port number; index 6 is port 7, which gives "yok7".
    const QString missing = QDir(dir_->path()).filePath("yok{N}");
    qputenv("KORALIN_PORT_PATTERN", missing.toLocal8Bit());
    ports->setCurrentIndex(6);
    emit ports->activated(6);
    QVERIFY(!port(form.get())->isOpen());
    QCOMPARE(BoardMessages::shown().size(), 1);
    const BoardMessages::Shown box = BoardMessages::shown().first();
    QCOMPARE(box.title, "UYARI");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.contains("Com Port 7") &&
                 box.text.contains(QDir(dir_->path()).filePath("yok7")),
             qPrintable(box.text));
    // The chosen number is stored even though the port could not be opened.
    QVERIFY(settingsBytes().contains("[MSCOM]\r\ncomport=7\r\n"));
    QCOMPARE(page(form.get(), 0)->text(), "KORU");
    QVERIFY(
        child<QLabel>(form.get(), "LabelPort")->text().contains(QString::fromUtf8("açılamadı")));
}

void Form1Test::portThatCannotOpenKeepsTheWindowAndThePages() {
    writeSettings(OldToolFile);
    // The pattern is set before load, so opening the stored port 3 fails during FormLoad. It shows
    // one Critical box and leaves the window usable.
    qputenv("KORALIN_PORT_PATTERN", QDir(dir_->path()).filePath("yok{N}").toLocal8Bit());
    auto form = loadedForm();
    QCOMPARE(BoardMessages::shown().size(), 1);
    QCOMPARE(BoardMessages::shown().first().icon, QMessageBox::Critical);
    QCOMPARE(BoardMessages::shown().first().title, "UYARI");
    QVERIFY(BoardMessages::shown().first().text.contains("Com Port 3"));
    QCOMPARE(page(form.get(), 0)->text(), QString::fromUtf8("HOŞ GELDİNİZ"));
    QVERIFY(sendControlsEnabled(form.get()));

    // The send tries the port again, fails before writing anything, and keeps the pages.
    page(form.get(), 2)->setText("YENİ");
    // Sending reopens the port and fails before any byte is written. The pages are still saved:
    // index 2 is written as Sayfa2.
    button(form.get(), "Command2")->click();
    QTRY_VERIFY(!form->isSending());
    QCOMPARE(BoardMessages::shown().size(), 2);
    QCOMPARE(BoardMessages::shown().last().icon, QMessageBox::Critical);
    QVERIFY(sendControlsEnabled(form.get()));
    QVERIFY(child<QProgressBar>(form.get(), "ProgressBar1")->isHidden());
    QVERIFY(board_->bytes().isEmpty());
    QCOMPARE(page(form.get(), 2)->text(), QString::fromUtf8("YENİ"));
    QVERIFY(settingsBytes().contains("\r\nSayfa2=YEN\xDD\r\n"));

    // Once the device is there, the next send reaches it without a restart.
    qputenv("KORALIN_PORT_PATTERN", board_->slavePath().toLocal8Bit());
    button(form.get(), "Command2")->click();
    QTRY_VERIFY(!form->isSending());
    QCOMPARE(BoardMessages::shown().size(), 2);
    // Three bytes are enough to show the two marks arrived.
    QVERIFY(board_->waitForBytes(3, 2000));
    QVERIFY(board_->bytes().startsWith("><"));
}

void Form1Test::emptyFirstPageRefusesTheSend() {
    auto form = loadedForm();
    page(form.get(), 1)->setText("IKINCI");
    const QByteArray storedBefore = settingsBytes();
    // Page 1 is empty while page 2 is filled: the send is refused before anything is written or
    // saved.
    button(form.get(), "Command2")->click();
    QTRY_VERIFY(!form->isSending());
    QCOMPARE(BoardMessages::shown().size(), 1);
    QCOMPARE(BoardMessages::shown().first().title, "UYARI");
    QCOMPARE(BoardMessages::shown().first().text,
             QString::fromUtf8("LÜTFEN SAYFA 1'i DOLDURUN..!"));
    // Gives the reader thread time, so a stray write would show up in bytes().
    QTest::qWait(50);
    QVERIFY(board_->bytes().isEmpty());
    QCOMPARE(settingsBytes(), storedBefore);
    QVERIFY(sendControlsEnabled(form.get()));
    // A refused send leaves the clock panel shown and its timer running, while a real send hides
    // them during the send.
    QVERIFY(!child<QWidget>(form.get(), "Frame2")->isHidden());
    QVERIFY(form->findChild<QTimer*>("Timer2")->isActive());
}

void Form1Test::sendWritesTheFramedStreamAndStoresTheSettings() {
    auto form = loadedForm();
    page(form.get(), 0)->setText(QString::fromUtf8("HOŞ GELDİNİZ"));
    boldBox(form.get(), 0)->setChecked(true);
    page(form.get(), 1)->setText("ABC");
    // Page index 2 is empty, so this page is not sent, because counting stops there; it is still
    // saved to the file.
    page(form.get(), 3)->setText("GONDERILMEZ");
    // Index 1 is speed "2". With two pages and Option4 (clock mode 2), the header becomes "222".
    list(form.get(), "Combo1")->setCurrentIndex(1);
    child<QRadioButton>(form.get(), "Option4")->setChecked(true);

    button(form.get(), "Command2")->click();
    // Until the send has run, the controls are off and the progress bar is up.
    QVERIFY(!button(form.get(), "Command2")->isEnabled());
    QVERIFY(!button(form.get(), "Command3")->isEnabled());
    QVERIFY(!list(form.get(), "Combo1")->isEnabled());
    QVERIFY(!button(form.get(), "Command1")->isEnabled());
    QVERIFY(!button(form.get(), "Command4")->isEnabled());
    QVERIFY(child<QWidget>(form.get(), "Frame2")->isHidden());
    QVERIFY(!child<QProgressBar>(form.get(), "ProgressBar1")->isHidden());
    now_ = now_.addSecs(30); // the time of the button press is sent
    QTRY_VERIFY(!form->isSending());

    // Width 10 by default. Bold page 1 brings ten spaces and never fits to be centred.
    const QByteArray page1 =
        QByteArray(10, ' ') + "[HO\xDE GELD\xDDN\xDDZ" + QByteArray(11, ' ') + "}";
    const QByteArray page2 = "   ABC" + QByteArray(4, ' ') + " ]" + QByteArray(11, ' ') + "}";
    const QByteArray expected = "><" + QByteArray("222\x31\x12\x26\x09\x05\x07") +
                                QByteArray(7, ' ') + page1 + page2 + "\xE9";
    QVERIFY(board_->waitForBytes(expected.size(), 3000));
    QCOMPARE(board_->bytes(), expected);
    // One 20 ms pause after each mark and no block pause: the pages frame to 35 + 24 = 59
    // characters, fewer than 96.
    QCOMPARE(pauses_, (QList<int>{20, 20}));

    QVERIFY(BoardMessages::shown().isEmpty());
    QVERIFY(sendControlsEnabled(form.get()));
    QVERIFY(child<QProgressBar>(form.get(), "ProgressBar1")->isHidden());
    // The bar ends at 24, the framed size of the last page, so it counts within the current page.
    QCOMPARE(child<QProgressBar>(form.get(), "ProgressBar1")->value(), page2.size());
    QVERIFY(!child<QWidget>(form.get(), "Frame2")->isHidden());
    QVERIFY(form->findChild<QTimer*>("Timer2")->isActive());

    const QByteArray stored = settingsBytes();
    QVERIFY(
        stored.contains("[Sayfalar]\r\nSayfa0=HO\xDE GELD\xDDN\xDDZ\r\nSayfa1=ABC\r\nSayfa2=\r\n"
                        "Sayfa3=GONDERILMEZ\r\n"));
    QVERIFY(stored.contains("[Saat-trh]\r\nsirasi=2\r\n"));
    QVERIFY(stored.contains("[Yaz\xFDH\xFDz\xFD]\r\nH\xFDz=2\r\n"));
    // SYS=0 stores the default width of 10, Combo2's first item.
    QVERIFY(stored.contains("[KarakterSys]\r\nSYS=0\r\n"));
    QVERIFY(stored.contains("[KalnHarf]\r\nSyfa0=1\r\nSyfa1=0\r\n"));
}

void Form1Test::sendCannotBeInterruptedByClosing() {
    auto form = loadedForm(true);
    page(form.get(), 0)->setText("A");
    bool closed = true;
    // On each pause the form is asked to close until one request is refused. closed ending false
    // means a close during the send was refused, and the send still reached the board.
    form->setSleep([&](int) {
        if (closed) closed = form->close();
    });
    button(form.get(), "Command2")->click();
    QTRY_VERIFY(!form->isSending());
    QVERIFY(!closed);
    QVERIFY(form->isVisible());
    QVERIFY(board_->waitForBytes(3, 2000));
}

void Form1Test::boardLostDuringTheSendIsReported() {
    // A second pseudo-terminal that the form opens. Destroying it closes the master side, so
    // writes made after that fail.
    auto lost = std::make_unique<PseudoTerminal>();
    qputenv("KORALIN_PORT_PATTERN", lost->slavePath().toLocal8Bit());
    auto form = loadedForm();
    QVERIFY(port(form.get())->isOpen());
    page(form.get(), 0)->setText("A");
    // The board goes away after the first mark.
    form->setSleep([&](int) { lost.reset(); });
    button(form.get(), "Command2")->click();
    QTRY_VERIFY(!form->isSending());

    QCOMPARE(BoardMessages::shown().size(), 1);
    QCOMPARE(BoardMessages::shown().first().icon, QMessageBox::Critical);
    QVERIFY(BoardMessages::shown().first().text.contains(QString::fromUtf8("yarıda kaldı")));
    QVERIFY(sendControlsEnabled(form.get()));
    QVERIFY(child<QProgressBar>(form.get(), "ProgressBar1")->isHidden());
    // After the failure the port is closed, while the pages and the saved file keep the text.
    QVERIFY(!port(form.get())->isOpen());
    QCOMPARE(page(form.get(), 0)->text(), "A");
    QVERIFY(settingsBytes().contains("\r\nSayfa0=A\r\n"));
}

void Form1Test::clockShowsDateAndTime() {
    auto form = loadedForm();
    // At load the clock labels show the injected time, with a two-digit year and a 24-hour time.
    QCOMPARE(child<QLabel>(form.get(), "Label1")->text(), "31.12.26");
    QCOMPARE(child<QLabel>(form.get(), "Label2")->text(), "09:05:07");
    now_ = QDateTime(QDate(2027, 1, 2), QTime(23, 59, 58));
    // Timer2 reads the new now_ within a second; the date label follows the same change.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(form.get(), "Label2")->text(), "23:59:58", 1000);
    QCOMPARE(child<QLabel>(form.get(), "Label1")->text(), "02.01.27");
}

void Form1Test::pageWidthPanelOpensOnDoubleClick() {
    auto form = loadedForm(true);
    QWidget* panel = child<QWidget>(form.get(), "Frame4");
    QVERIFY(!panel->isVisible());
    // A double-click on Frame5 shows the Frame4 panel. "TAMAM" applies Combo2's 20 and hides the
    // panel again.
    QTest::mouseDClick(child<QWidget>(form.get(), "Frame5"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    list(form.get(), "Combo2")->setCurrentIndex(1);
    button(form.get(), "Command5")->click();
    QCOMPARE(form->pageWidth(), 20);
    QVERIFY(!panel->isVisible());
}

void Form1Test::closeClosesThePort() {
    auto form = loadedForm(true);
    QVERIFY(port(form.get())->isOpen());
    // "Çıkış" hides the window and closes the port. The form object still lives in the unique_ptr,
    // so the port can be queried.
    button(form.get(), "Command3")->click();
    QVERIFY(!form->isVisible());
    QVERIFY(!port(form.get())->isOpen());
}

QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
