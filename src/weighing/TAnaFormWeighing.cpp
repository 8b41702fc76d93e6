// Taking and saving a first weighing on the main screen, and the live weights of both
// indicators.
#include "TAnaForm.h"

#include "platform/ui/QuietDatasets.h"
#include "platform/ui/HandlerGuard.h"
#include "data/TDM.h"
#include "core/FirstWeighing.h"
#include "core/ReservedCodes.h"
#include "core/WeighingLists.h"
#include "documents/TicketPrinting.h"
#include "platform/ui/Application.h"
#include "platform/Clock.h"
#include "platform/FieldCodec.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupEdit.h"
#include "scale/ui/IndicatorDisplay.h"
#include "settings/ScreenFieldConfig.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
bool onlyDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Plates, names and codes are typed in capitals, by Turkish rules.
void typeInCapitals(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
        const QString upper = FieldCodec::turkishUpper(typed);
        if (upper == typed) return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}
} // namespace

void TAnaForm::connectWeighingPart() {
    typeInCapitals(EditPlaka);
    for (DBLookupEdit* list : {DBLkpEditF, DBLkpEditM}) {
        list->lineEdit()->setMaxLength(50);
        typeInCapitals(list->lineEdit());
    }
    // Enter moves on from these, like Tab; the exit and enter steps watch the fields.
    QList<QWidget*> watched = lockableFields();
    watched << EditPlaka << EditManuel << BtnTartim << BtnTartimB;
    for (QWidget* control : watched) {
        control->setProperty("enterMovesOn", true);
        control->installEventFilter(this);
    }

    connect(qApp, &QApplication::focusChanged, this, &TAnaForm::focusMoved);

    connect(BtnTartim, &QPushButton::clicked, this,
            [this] { runHandler([this] { BtnTartimClick(); }); });
    connect(BtnTartimB, &QPushButton::clicked, this,
            [this] { runHandler([this] { BtnTartimBClick(); }); });
    connect(BtnManuel, &QPushButton::clicked, this,
            [this] { runHandler([this] { BtnManuelClick(); }); });
    connect(BtnKaydet, &QPushButton::clicked, this,
            [this] { runHandler([this] { BtnKaydetClick(); }); });
    connect(BtnIptalAna, &QPushButton::clicked, this,
            [this] { runHandler([this] { BtnIptalAnaClick(); }); });
    connect(Btn2Tarti, &QPushButton::clicked, this,
            [this] { runHandler([this] { Btn2TartiClick(); }); });
    connect(BtnDaraTarti, &QPushButton::clicked, this,
            [this] { runHandler([this] { BtnDaraTartiClick(); }); });

    connect(DBGrid1Tarti, &DBGrid::cellClicked, this,
            [this] { runHandler([this] { DBGrid1TartiCellClick(); }); });
    connect(DBGrid1Tarti, &QAbstractItemView::doubleClicked, this,
            [this] { runHandler([this] { Btn2TartiClick(); }); });
    auto popup = [this](DBGrid* grid, QMenu* menu) {
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, menu](QPoint at) {
            runHandler([&] {
                // The row under the pointer becomes the selected one.
                const QModelIndex index = grid->indexAt(at);
                if (index.isValid() && grid->gridModel().dataset())
                    grid->gridModel().dataset()->gotoBookmark(grid->gridModel().rowAt(index.row()));
                menu->popup(grid->viewport()->mapToGlobal(at));
            });
        });
    };
    popup(DBGrid1Tarti, PopupMenuT1);
    popup(DBGridTarti2, PopupMenuT2);
    const QList<std::pair<QAction*, void (TAnaForm::*)()>> entries = {
        {Dzelt1, &TAnaForm::Dzelt1Click},
        {FiKes1, &TAnaForm::FiKes1Click},
        {Dzelt2, &TAnaForm::Dzelt2Click},
        {FiKes2, &TAnaForm::FiKes2Click},
        {GeriAl2, &TAnaForm::GeriAl2Click}};
    for (const auto& [action, slot] : entries)
        connect(action, &QAction::triggered, this,
                [this, slot = slot] { runHandler([this, slot] { (this->*slot)(); }); });

    // The live display opens both indicator links, then the field configuration reaches
    // every weighing screen.
    addShowHook(ShowStep::LiveDisplay, [this] {
        displayA->start();
        displayB->start();
    });
    // The focus then goes to the plate field of a free screen: it starts empty.
    addShowHook(ShowStep::FieldConfiguration, [this] {
        ScreenFieldConfig::applyAtStartup(dataModule);
        EditPlakaEnter();
    });
    addCloseHook([this] {
        displayA->suspend();
        displayB->suspend();
    });
}

void TAnaForm::Timer1Timer() {
    displayA->tick();
}

void TAnaForm::Timer2Timer() {
    displayB->tick();
}

bool TAnaForm::manualWeighing() {
    Dataset& source = data("ManuelTarti");
    return !source.isEmpty() && source.integer(QStringLiteral("No")) == 3;
}

void TAnaForm::weighOn(IndicatorDisplay& display) {
    if (Mode != WeighingMode::FirstWeighing && Mode != WeighingMode::SecondWeighing &&
        Mode != WeighingMode::StoredTare)
        return;
    if (manualWeighing()) {
        EditManuel->setFocus();
        return;
    }
    const WeightReading reading = display.takeWeight(this);
    // Modes 2 and 3 belong to the other weighing screens: read, nothing shown here. A cut of
    // blanks only is no weight either.
    if (reading.outcome != WeightReading::Outcome::Weight || reading.weight.isEmpty() ||
        Mode != WeighingMode::FirstWeighing)
        return;
    fillEntryWeight(reading.weight);
}

void TAnaForm::fillEntryWeight(const QString& weight) {
    Dataset& record = data("SrgTarti1");
    // The weight first: one that is no whole number is refused before date and time are set.
    record.setValue(QStringLiteral("Giriş Tartısı"), weight);
    record.setValue(QStringLiteral("Giriş Tarihi"), QDateTime(Clock::today(), QTime(0, 0)));
    record.setValue(QStringLiteral("Giris Saati"), Clock::timeText().left(5));
}

void TAnaForm::BtnTartimClick() {
    weighOn(*displayA);
}

void TAnaForm::BtnTartimBClick() {
    weighOn(*displayB);
}

void TAnaForm::BtnManuelClick() {
    if (!manualWeighing()) return;
    const QString text = EditManuel->text();
    if (text.size() < 2 || !onlyDigits(text)) {
        Messages::error(text.size() < 2 ? QStringLiteral("Eksik Rakam Giriniz!!!")
                                        : QStringLiteral("Sadece Rakam Giriniz!!!"),
                        this);
        EditManuel->setFocus();
        return;
    }
    if (Mode == WeighingMode::FirstWeighing) fillEntryWeight(text);
    BtnKaydet->setFocus();
}

// A code typed and not confirmed by leaving its field (the save button pressed at once) must
// still be one of the list; the special codes need no entry.
bool TAnaForm::companyCodeKnown() {
    Dataset& record = data("SrgTarti1");
    const struct {
        const char* list;
        QString field;
        DBEdit* edit;
    } checks[] = {{"SrgFirmalar", QStringLiteral("Firma Kodu"), DBEditFKod},
                  {"SrgMamul", QStringLiteral("Mamul Kodu"), DBEditMKod}};
    for (const auto& check : checks) {
        const QString code = record.text(check.field);
        if (code.isEmpty() || ReservedCodes::isSpecial(code)) continue;
        if (data(check.list)
                .locate(check.field, code, Dataset::CaseInsensitive | Dataset::PartialKey))
            continue;
        Messages::info(QStringLiteral("Aranılan kayıt bulunamadı!!!"), this);
        check.edit->setFocus();
        return false;
    }
    return true;
}

void TAnaForm::BtnKaydetClick() {
    if (Mode == WeighingMode::Idle) return;
    Dataset& record = data("SrgTarti1");
    if (Mode == WeighingMode::FirstWeighing) {
        const QMap<QString, int> flags = ScreenFieldConfig::storedFlags(dataModule);
        FirstWeighing::completeEntries(record, flags.value(QStringLiteral("Firma")) != 0,
                                       flags.value(QStringLiteral("Mamul")) != 0);
        if (record.isNull(QStringLiteral("Giriş Tarihi")) ||
            EditPlaka->text().trimmed().isEmpty()) {
            Messages::error(QStringLiteral("Eksik Bilgi Girdiniz!!!"), this);
            BtnKaydet->setFocus();
            return;
        }
        if (!companyCodeKnown()) return;
    }
    const FirstWeighing::SaveInput input{EditPlaka->text().trimmed(), manualWeighing(), Mode};
    const Dataset::Bookmark stored =
        quietly({&record, &data("FisNo")}, [&] { return FirstWeighing::save(dataModule, input); });

    // The record and its number are stored: a printing failure is told afterwards, and the
    // screen still goes back to idle.
    QString printFailure;
    try {
        documents::printTicketAndWaybill(record, documents::Printers::Named, this);
    } catch (const PlatformError& e) {
        printFailure = e.text;
    }
    WeighingLists::reopenAfterSave(dataModule);
    makeFree();
    lockEntryFields();
    record.gotoBookmark(stored);
    EditPlaka->setFocus();
    Mode = WeighingMode::Idle;
    if (!printFailure.isEmpty()) Application::showError(printFailure);
}

void TAnaForm::BtnIptalAnaClick() {
    Mode = WeighingMode::Idle;
    makeFree();
    lockEntryFields();
    WeighingLists::reopenAll(dataModule); // drops the prepared record; the counter is unchanged
    EditPlaka->setFocus();
}
