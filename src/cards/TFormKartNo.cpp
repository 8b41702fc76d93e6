/*
 * Configures the site's card readers and scales: two reader setting groups, the reader and
 * indicator counts, and a test panel that shows what a reader sends. Each reader bundles its
 * settings group, save button, table name, serial link and a one-second timer. Saving a reader
 * stops both tests, writes its row, opens its link from the posted row and starts its timer, whose
 * ticks poll that link. Showing the screen suspends indicator A and loads the stored rows; closing
 * stops the timers, closes both links and resumes it.
 */
#include "TFormKartNo.h"

#include "data/TDM.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "scale/CardReader.h"
#include "scale/SerialLinkSettings.h"
#include "scale/WeightReading.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"
#include "scale/ui/SerialSettingsGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Each count lives in a table whose single field has the table's own name, which storeCounts and
// FormShow both rely on.
const QString kKartSayi = QStringLiteral("KartSayi");
const QString kIndicatorSayi = QStringLiteral("IndicatorSayi");
const QString kSaved = QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!");

// How the site runs the two scales, for the installer.
const QStringList kOperatingNote = {
    QStringLiteral("Sistem Dolu-Boş veya Boş-Dolu mantığına göre çalıştığında;"),
    QStringLiteral("Araç Dolu iken Dolu olarak çıkması gereken kantara çıkmalıdır."),
    QStringLiteral("Araç Boş  iken Boş olarak çıkması gereken kantara çıkmalıdır."),
    QString(),
    QStringLiteral("İlk Tartımda Comport A tanımlı indikatör kilo bilgisini alır."),
    QStringLiteral("İkinci Tartımda Comport B  tanımlı indikatör kilo bilgisini alır."),
    QStringLiteral("-------"),
    QStringLiteral("Kantarlardan biri arıza sonucu çalışmaz ise;"),
    QStringLiteral("Comport A ve Kart Okuyu 1 Parametre ayarları"),
    QStringLiteral("Port numaraları çalışan kantara göre düzenlenmelidir."),
    QStringLiteral("Kart okuyucu ve İndikatör sayısı 1 olarak kayt edilmelidir."),
    QStringLiteral("-------"),
    QStringLiteral("Arızalı Kantar devreye girdiğinde tekrar ayarların "),
    QStringLiteral("yapılmalması unutulmamalıdır.."),
};

// "65 = A" for every code from 1 to 255. A control character is shown by its picture, so
// each code keeps a line of its own.
QString codeTable() {
    QStringList lines;
    for (int code = 1; code <= 255; ++code) {
        // Codes below 32 use the Unicode control pictures (code 9 shows as U+2409) and 127 uses
        // U+2421; codes 128 to 255 show the Latin-1 character of the same number.
        const QChar shown = code < 32     ? QChar(0x2400 + code)
                            : code == 127 ? QChar(0x2421)
                                          : QChar(code);
        lines << QStringLiteral("%1 = %2").arg(code).arg(shown);
    }
    return lines.join(QLatin1Char('\n'));
}

// The byte a device sends for a character, as the Find setting needs it: the character's own
// code up to 255 (the code table and the serial link read bytes that way), else its byte in
// the Turkish code page of the site's devices (Ş is 222, ı 253); nothing for a character
// neither holds.
QString byteCode(QChar c) {
    // Characters up to U+00FF give their own number, so é gives "233" without the code page.
    if (c.unicode() <= 255) return QString::number(c.unicode());
    QStringEncoder turkish("windows-1254");
    const QByteArray bytes = turkish.encode(QString(c));
    // An unmappable character sets the encoder's error, and anything other than exactly one byte
    // is refused too, so both give an empty text.
    if (turkish.hasError() || bytes.size() != 1) return {};
    return QString::number(quint8(bytes.at(0)));
}

QComboBox* countList(QWidget* parent, const char* name, const QStringList& entries) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(entries);
    // Index -1 leaves the list blank, so currentText() is empty until FormShow or the operator
    // picks an entry; the save handlers take that as no choice.
    list->setCurrentIndex(-1);
    return list;
}

QLabel* captionFor(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

TFormKartNo::TFormKartNo(TDM& dataModule, Indicators& scales, QWidget* parent)
    : QWidget(parent), dm(dataModule), indicators(scales) {
    setObjectName(QStringLiteral("FormKartNo"));
    setWindowTitle(QStringLiteral("Kart Okuyucu Ayarları"));
    ScreenLifecycle::attach(this,
                            {.show = [this] { FormShow(); }, .close = [this] { FormClose(); }});

    // Reader 1's controls keep their plain names while reader 2's end in "2"; each reader owns one
    // of the member serial links.
    reader1 =
        makeReader("GroupBoxKart1", QStringLiteral("Comport Parametreleri Kart Okuyucu 1"),
                   QString(), "KaydetParametre", QStringLiteral("CommKart"), &MSComm1, "Timer1");
    reader2 = makeReader("GroupBoxKart2", QStringLiteral("Comport Parametreleri Kart Okuyucu 2"),
                         QStringLiteral("2"), "KaydetParametre2", QStringLiteral("CommKart2"),
                         &MSComm2, "Timer2");

    auto* readers = new QHBoxLayout;
    readers->addWidget(reader1.group);
    readers->addWidget(reader2.group);
    readers->addWidget(buildCounts());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(readers);
    layout->addWidget(buildTest(), 1);
    resize(980, 640);

    using S = TFormKartNo;
    HandlerKit::connect(reader1.save, &QPushButton::clicked, this, &S::KaydetParametreClick);
    HandlerKit::connect(reader2.save, &QPushButton::clicked, this, &S::KaydetParametre2Click);
    HandlerKit::connect(KaydetKart, &QPushButton::clicked, this, &S::KaydetKartClick);
    HandlerKit::connect(KaydetIndicator, &QPushButton::clicked, this, &S::KaydetIndicatorClick);
    HandlerKit::connect(reader1.timer, &QTimer::timeout, this, &S::Timer1Timer);
    HandlerKit::connect(reader2.timer, &QTimer::timeout, this, &S::Timer2Timer);
    HandlerKit::connect(Edit3, &QLineEdit::textChanged, this, &S::Edit3Change);
}

TFormKartNo::~TFormKartNo() = default;

TFormKartNo::Reader TFormKartNo::makeReader(const char* groupName, const QString& title,
                                            const QString& suffix, const char* saveName,
                                            const QString& table, SerialLink* link,
                                            const char* timerName) {
    auto* group = new SerialSettingsGroup(title, {suffix, 0, true}, this);
    group->setObjectName(QLatin1String(groupName));
    // What a reader's row holds before anything was saved.
    SerialLinkSettings initial;
    initial.baudRate = 9600;
    group->select(initial, true);
    QPushButton* save = ScreenLook::button(group, saveName, QStringLiteral("Kaydet"));
    group->addRow(save);
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(timerName));
    // Polls once a second, but only after a save starts it; the constructor never does.
    timer->setInterval(1000);
    return {group, save, table, link, timer};
}

QWidget* TFormKartNo::buildCounts() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto count = [&](const char* boxName, const QString& title, QComboBox* list, QPushButton* save,
                     const char* labelName, const QString& caption) {
        auto* box = new QGroupBox(title, column);
        box->setObjectName(QLatin1String(boxName));
        // Reparented into the group box so list, label and button sit together inside it.
        list->setParent(box);
        save->setParent(box);
        auto* line = new QHBoxLayout(box);
        line->addWidget(captionFor(box, labelName, caption, list));
        line->addWidget(list);
        line->addWidget(save);
        layout->addWidget(box);
    };
    // The reader count may be 0 to 2, the indicator count only 1 or 2.
    CBoxKartSayi = countList(column, "CBoxKartSayi", {"0", "1", "2"});
    KaydetKart = ScreenLook::button(column, "KaydetKart", QStringLiteral("Kaydet"));
    count("GroupBox3", QStringLiteral("Kartlı Okuyucu Sayısı"), CBoxKartSayi, KaydetKart,
          "LabelKartSayi", QStringLiteral("Okuyucu"));
    CBoxIndicatorSayi = countList(column, "CBoxIndicatorSayi", {"1", "2"});
    KaydetIndicator = ScreenLook::button(column, "KaydetIndicator", QStringLiteral("Kaydet"));
    count("GroupBox1", QStringLiteral("İndikatör Sayısı"), CBoxIndicatorSayi, KaydetIndicator,
          "LabelIndicatorSayi", QStringLiteral("İndikatör"));
    layout->addStretch();
    return column;
}

QWidget* TFormKartNo::buildTest() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Edit1 shows the whole message and Edit2 the id of the reading, in large bold type, so the
    // installer can compare them.
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(panel);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    QFont large = Edit2->font();
    large.setPointSize(14);
    large.setBold(true);
    Edit2->setFont(large);
    Edit3 = new QLineEdit(panel);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    // One character only: Edit3Change shows its byte code in Label12.
    Edit3->setMaxLength(1);
    Edit3->setFixedWidth(40);
    Label12 = new QLabel(panel);
    Label12->setObjectName(QStringLiteral("Label12"));
    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumWidth(160);
    Memo2 = new QPlainTextEdit(kOperatingNote.join(QLatin1Char('\n')), panel);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);

    grid->addWidget(captionFor(panel, "Label1", QStringLiteral("KART ID"), Edit1), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(captionFor(panel, "Label2", QStringLiteral("KART ID"), Edit2), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    auto* codeLine = new QHBoxLayout;
    codeLine->addWidget(captionFor(panel, "Label11", QStringLiteral("Karakter"), Edit3));
    codeLine->addWidget(Edit3);
    codeLine->addWidget(Label12);
    codeLine->addStretch();
    grid->addLayout(codeLine, 2, 0, 1, 2);
    grid->addWidget(Memo2, 3, 0, 1, 2);
    // Memo1, the code table, spans all four rows in the third column.
    grid->addWidget(Memo1, 0, 2, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return panel;
}

// ---- showing and closing ----

void TFormKartNo::FormShow() {
    // Rebuilt on each show; it holds 255 lines, one per code.
    Memo1->setPlainText(codeTable());
    // The port of indicator A may be the one a reader is tested on.
    indicators.a().suspend();
    reader1.group->showStored(dm.dataset(reader1.table));
    reader2.group->showStored(dm.dataset(reader2.table));
    Dataset& readers = dm.dataset(kKartSayi);
    // No KartSayi row counts as 0 readers, which disables both groups; the same count then sets
    // the list.
    const int readerCount = readers.isEmpty() ? 0 : int(readers.integer(kKartSayi));
    enableGroups(readerCount);
    CBoxKartSayi->setCurrentText(QString::number(readerCount));
    // This local dataset hides the member indicators for the rest of the method.
    Dataset& indicators = dm.dataset(kIndicatorSayi);
    const int indicatorCount = indicators.isEmpty() ? 0 : int(indicators.integer(kIndicatorSayi));
    // Only 1 or 2 are list entries; any other stored count leaves the list as it was, blank on the
    // first show.
    if (indicatorCount == 1 || indicatorCount == 2)
        CBoxIndicatorSayi->setCurrentText(QString::number(indicatorCount));
}

void TFormKartNo::FormClose() {
    stopTests();
    // The live display's next tick opens its link again and reports a port that fails.
    indicators.a().resume();
}

void TFormKartNo::stopTests() {
    // Both readers are stopped and their links closed, whichever one was being tested.
    for (const Reader* reader : {&reader1, &reader2}) {
        reader->timer->stop();
        closeSerialLink(*reader->link);
    }
}

void TFormKartNo::enableGroups(int readers) {
    // With 1 reader only the first group is enabled; 0 disables both.
    reader1.group->setEnabled(readers >= 1);
    reader2.group->setEnabled(readers >= 2);
}

// ---- storing ----

void TFormKartNo::saveReader(const Reader& reader) {
    // Both tests stop first, so neither timer polls while this reader's link is reopened.
    stopTests();
    Dataset& row = dm.dataset(reader.table);
    // The row is edited, filled by the group and posted; any failure cancels the edit and
    // propagates before the saved message, so the message only follows a post.
    row.editSingleRow();
    try {
        reader.group->store(row);
        row.post();
    } catch (...) {
        row.cancel(); // the stored settings stay as they were
        throw;
    }
    Messages::info(kSaved, this);
    try {
        // The link is opened from the posted row; a failure to open only shows the port fault, and
        // the timer starts either way.
        openSerialLink(*reader.link, SerialLinkSettings::fromRow(row), LinkOpening::AtFirstRead);
    } catch (const PlatformError&) {
        Messages::error(WeightMessages::portFault, this);
    }
    reader.timer->start();
}

void TFormKartNo::KaydetParametreClick() {
    saveReader(reader1);
}

void TFormKartNo::KaydetParametre2Click() {
    saveReader(reader2);
}

// Writes value into the field named like table and, when otherTable is given, other into its own
// table, both in one transaction. For storeCounts(kKartSayi, 1, kIndicatorSayi, 1) both rows end
// with 1 or neither changes.
void TFormKartNo::storeCounts(const QString& table, int value, const QString& otherTable,
                              int other) {
    Dataset& first = dm.dataset(table);
    first.connection().transaction([&] {
        try {
            first.editSingleRow().setValue(table, value);
            first.post();
            if (!otherTable.isEmpty()) {
                Dataset& second = dm.dataset(otherTable);
                second.editSingleRow().setValue(otherTable, other);
                second.post();
            }
        } catch (...) {
            // Rolled back: neither row keeps a value the database does not hold.
            first.refresh();
            if (!otherTable.isEmpty()) dm.dataset(otherTable).refresh();
            throw;
        }
    });
}

void TFormKartNo::KaydetKartClick() {
    // Example: "1" stores 1 reader and 1 indicator; "2" stores only KartSayi = 2 and leaves the
    // indicator count; "0" stores 0 and disables both groups. A blank list stores nothing but
    // still shows the saved message.
    const QString chosen = CBoxKartSayi->currentText();
    if (chosen == QLatin1String("1")) {
        // One reader works with one indicator.
        storeCounts(kKartSayi, 1, kIndicatorSayi, 1);
        CBoxIndicatorSayi->setCurrentText(QStringLiteral("1"));
    } else if (!chosen.isEmpty()) {
        storeCounts(kKartSayi, chosen.toInt());
    }
    if (!chosen.isEmpty()) enableGroups(chosen.toInt());
    Messages::info(kSaved, this);
}

void TFormKartNo::KaydetIndicatorClick() {
    const QString chosen = CBoxIndicatorSayi->currentText();
    // Choosing 2 indicators forces 2 readers and enables both groups; choosing 1 changes only the
    // indicator count, leaving the reader count as stored.
    if (chosen == QLatin1String("2")) {
        // The second indicator is read through the second reader.
        storeCounts(kIndicatorSayi, 2, kKartSayi, 2);
        CBoxKartSayi->setCurrentText(QStringLiteral("2"));
        enableGroups(2);
    } else if (chosen == QLatin1String("1")) {
        storeCounts(kIndicatorSayi, 1);
    }
    Messages::info(kSaved, this);
}

// ---- the reader test ----

void TFormKartNo::pollReader(const Reader& reader) {
    try {
        // Settings are read from the stored row on every tick, so the test always uses what was
        // last saved, not what the lists show.
        const SerialLinkSettings settings = SerialLinkSettings::fromRow(dm.dataset(reader.table));
        const CardReader::Reading reading = CardReader::poll(*reader.link, settings);
        // Nothing is shown and no command is sent until the reader has delivered a reading.
        if (!reading.taken) return;
        Edit1->setText(reading.message);
        Edit2->setText(reading.id);
        CardReader::sendCommand(*reader.link);
    } catch (const PlatformError&) {
        // An error stops only this reader's timer, so the fault is reported once instead of every
        // second.
        reader.timer->stop();
        Messages::error(WeightMessages::portFault, this);
    }
}

void TFormKartNo::Timer1Timer() {
    pollReader(reader1);
}

void TFormKartNo::Timer2Timer() {
    pollReader(reader2);
}

void TFormKartNo::Edit3Change() {
    const QString typed = Edit3->text();
    // An empty box clears the label; otherwise the one character's code is shown, e.g. ü gives
    // 252, and a character outside both code sets leaves it blank.
    Label12->setText(typed.isEmpty() ? QString() : byteCode(typed.at(0)));
}
