// Building the controls of the message board window and laying them out.
#include "Form1.h"

#include "BoardWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Joins the base name and the index with an underscore, giving names such as "Label6_0" or
// "Text2_3". Each per-page control thus gets its own object name.
QString indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// Sets the object name and returns the same pointer with its own type, so a control can be
// created, named and stored in one expression.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A hidden control keeps its place, so the window does not jump when it appears.
void keepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Items are added in the order given. The minimum width of 70 keeps short lists such as "1"/"2"
// from shrinking to a sliver.
QComboBox* list(QWidget* parent, const QString& name, const QStringList& items) {
    auto* combo = named(new QComboBox(parent), name);
    combo->addItems(items);
    combo->setMinimumWidth(70);
    return combo;
}

// Works on a copy and returns it. Factor 2.0 on a 9 pt font gives 18 pt. Boldness is always set to
// the flag, so the default false clears any bold the font had.
QFont scaled(QFont font, double factor, bool bold = false) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

} // namespace

void Form1::buildControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KORALIN"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildPageArea());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildSettingsArea());
    // Frame2 is created inside buildSettingsArea, so the call on the previous statement must come
    // first or a null pointer would be added here.
    middle->addWidget(Frame2);
    // Stretch factor 1 gives the clock area all width left over by the settings box and Frame2.
    middle->addWidget(buildClockArea(), 1);
    layout->addLayout(middle);
    layout->addWidget(buildButtonRow());
    ProgressBar1 = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    keepPlaceWhenHidden(ProgressBar1);
    layout->addWidget(ProgressBar1);

    Timer2 = named(new QTimer(this), QStringLiteral("Timer2"));
    // Both timers only get their intervals here; nothing in this function starts them.
    Timer2->setInterval(100);
    Timer3 = named(new QTimer(this), QStringLiteral("Timer3"));
    Timer3->setInterval(1);
    // The port is only created here, not opened.
    MSComm1 = named(new QSerialPort(this), QStringLiteral("MSComm1"));

    addShortcuts();
    resize(820, 360);
}

QWidget* Form1::buildPageArea() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(2);
    // One tab per page. The lambda captures i by value, so each tab reports its own page number to
    // Label6Click.
    for (int i = 0; i < PageCount; ++i) {
        auto* tab =
            named(new PageTab(QStringLiteral("Sayfa %1").arg(i + 1), area), indexed("Label6", i));
        // The tooltip matches the Alt shortcuts. Page i + 1 uses its last digit, so the tenth page
        // (i = 9) shows "Alt+0".
        tab->setToolTip(QStringLiteral("Alt+%1").arg((i + 1) % 10));
        connect(tab, &PageTab::clicked, this, [this, i] { Label6Click(i); });
        tabs->addWidget(tab);
        // Label6, Text2, Check1 and Text3 are all appended in page order, so index i in each list
        // refers to the same page.
        Label6 << tab;
    }
    grid->addLayout(tabs, 0, 0);

    // The page boxes are stacked in one place; only the selected page's box is shown.
    QFont pageFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // This overrides the system fixed font's own size.
    pageFont.setPointSize(16);
    for (int i = 0; i < PageCount; ++i) {
        auto* box = named(new PageEdit(area), indexed("Text2", i));
        box->setFont(pageFont);
        box->setMinimumHeight(44);
        // Form1's event filter sees each page box's events before the box does.
        box->installEventFilter(this);
        grid->addWidget(box, 1, 0);
        Text2 << box;

        auto* bold = named(new QCheckBox(QStringLiteral("KALIN YAZ"), area), indexed("Check1", i));
        bold->setFont(scaled(bold->font(), 1.0, true));
        // Like the page boxes, every page's check box shares one grid cell and lies on top of the
        // others.
        grid->addWidget(bold, 2, 0);
        Check1 << bold;

        // Work copies that hold each page as framed for the last send.
        auto* work = named(new QLineEdit(this), indexed("Text3", i));
        work->hide();
        Text3 << work;
    }
    return area;
}

QWidget* Form1::buildSettingsArea() {
    auto* area = new QGroupBox(this);
    auto* grid = new QGridLayout(area);
    Combo1 = list(area, QStringLiteral("Combo1"), {QStringLiteral("1"), QStringLiteral("2")});
    grid->addWidget(
        named(new QLabel(QStringLiteral("Akan Yazı Hızı"), area), QStringLiteral("Label3")), 0, 0);
    grid->addWidget(Combo1, 0, 1);

    QStringList ports;
    // The list entries are the texts "1" to "9", in order.
    for (int port = 1; port <= 9; ++port)
        ports << QString::number(port);
    Combo3 = list(area, QStringLiteral("Combo3"), ports);
    grid->addWidget(named(new QLabel(QStringLiteral("Com Port"), area), QStringLiteral("Label5")),
                    1, 0);
    grid->addWidget(Combo3, 1, 1);
    LabelPort = named(new QLabel(area), QStringLiteral("LabelPort"));
    LabelPort->setFont(scaled(LabelPort->font(), 0.85));
    LabelPort->setWordWrap(true);
    LabelPort->setMinimumWidth(170);
    // LabelPort spans both columns of the third row, under the two label/combo pairs.
    grid->addWidget(LabelPort, 2, 0, 1, 2);
    Combo1->installEventFilter(this);
    Combo3->installEventFilter(this);
    // activated fires only when the user picks an entry, not when code changes the current index.
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3Click(); });

    // Parented to the window, not to the settings box, and left out of this grid; buildControls
    // places it through Frame2 beside the settings box.
    auto* clockMode =
        named(new QGroupBox(QStringLiteral("Saat - Tarih"), this), QStringLiteral("Frame2"));
    auto* options = new QVBoxLayout(clockMode);
    Option3 = named(new QRadioButton(QStringLiteral("Her Sayfa Sonunda Göster"), clockMode),
                    QStringLiteral("Option3"));
    Option4 = named(new QRadioButton(QStringLiteral("Tüm Sayfalar Bitince Göster"), clockMode),
                    QStringLiteral("Option4"));
    options->addWidget(Option3);
    options->addWidget(Option4);
    keepPlaceWhenHidden(clockMode);
    Frame2 = clockMode;
    return area;
}

QWidget* Form1::buildClockArea() {
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);

    Frame5 = named(new DoubleClickFrame(area), QStringLiteral("Frame5"));
    Frame5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* clock = new QHBoxLayout(Frame5);
    Label1 = named(new QLabel(Frame5), QStringLiteral("Label1"));
    Label2 = named(new QLabel(Frame5), QStringLiteral("Label2"));
    for (QLabel* label : {Label1, Label2}) {
        // Both clock labels get a doubled, bold copy of their own font.
        label->setFont(scaled(label->font(), 2.0, true));
        label->setAlignment(Qt::AlignCenter);
        clock->addWidget(label);
    }
    // A double-click on the clock panel runs the same handler as Ctrl+Shift+K.
    connect(Frame5, &DoubleClickFrame::doubleClicked, this, &Form1::Frame5DblClick);
    column->addWidget(Frame5);

    auto* width = named(new QGroupBox(area), QStringLiteral("Frame4"));
    auto* row = new QHBoxLayout(width);
    row->addWidget(
        named(new QLabel(QStringLiteral("Karakter Sayısı"), width), QStringLiteral("Label4")));
    Combo2 = list(width, QStringLiteral("Combo2"), {QStringLiteral("10"), QStringLiteral("20")});
    Combo2->installEventFilter(this);
    row->addWidget(Combo2);
    Command5 = named(new QPushButton(QStringLiteral("TAMAM"), width), QStringLiteral("Command5"));
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5Click);
    row->addWidget(Command5);
    row->addStretch();
    keepPlaceWhenHidden(width);
    // Starts hidden, but keeps its space in the column, so showing it later does not move the
    // clock panel.
    width->hide();
    Frame4 = width;
    column->addWidget(width);
    return area;
}

QWidget* Form1::buildButtonRow() {
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Captures row and buttons by reference, which is fine because it is only called inside this
    // function. Captions are read as UTF-8 because they hold Turkish letters.
    auto button = [&](const char* name, const char* caption, void (Form1::*handler)()) {
        auto* b = named(new QPushButton(QString::fromUtf8(caption), row), QLatin1String(name));
        b->setMinimumHeight(36);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    Command2 = button("Command2", "Kayıtları Gönder", &Form1::Command2Click);
    Command2->setFont(scaled(Command2->font(), 1.0, true));
    Command1 = button("Command1", "Sayfayı Temizle", &Form1::Command1Click);
    Command4 = button("Command4", "Tüm Sayfaları Temizle", &Form1::Command4Click);
    // The stretch pushes the last button, Command3, to the right end, apart from the others.
    buttons->addStretch();
    Command3 = button("Command3", "Çıkış", &Form1::Command3Click);
    return row;
}

// Keyboard ways to what the mouse does on the tabs and the clock panel.
void Form1::addShortcuts() {
    for (int i = 0; i < PageCount; ++i) {
        // Qt::Key_0 to Qt::Key_9 are consecutive, so adding the digit picks the key: pages 1 to 9
        // get Alt+1 to Alt+9, and page 10 gets Alt+0.
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + (i + 1) % 10)), this);
        connect(key, &QShortcut::activated, this, [this, i] { Label6Click(i); });
    }
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    // Wraps from the last page back to page 0.
    connect(next, &QShortcut::activated, this,
            [this] { Label6Click((visiblePage() + 1) % PageCount); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    // Adding PageCount before subtracting keeps the value non-negative: from page 0 it gives
    // PageCount - 1, the last page.
    connect(previous, &QShortcut::activated, this,
            [this] { Label6Click((visiblePage() + PageCount - 1) % PageCount); });
    auto* width = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), this);
    connect(width, &QShortcut::activated, this, &Form1::Frame5DblClick);
}
