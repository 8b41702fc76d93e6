/*
 * Gives a weighing screen its weight, read from an indicator or typed by hand, and keeps the
 * hand-entry controls in step with the manual weighing setting. The constructor makes the
 * hand-entry edit and its button hidden and follows the weight source's changed signal, while
 * showManualControls() sets them from the `ManuelTarti` row. In every path an empty string means
 * no weight, with the message and focus already dealt with.
 */
#include "WeightInput.h"

#include "core/WeightSource.h"

#include "TAnaForm.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/FieldCodec.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/WeightReadingUi.h"

#include <QLineEdit>
#include <QPushButton>

WeightInput::WeightInput(TDM& dataModule, QWidget* panel) : QObject(panel), dm(dataModule) {
    edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("EditManuel"));
    // Five characters at most here and two at least in typedWeight(), so a hand weight has 2 to 5
    // digits.
    edit->setMaxLength(5);
    edit->setFixedWidth(90);
    edit->setAccessibleName(QStringLiteral("Elle tartım"));
    edit->hide();
    HandlerKit::enterMovesOn(edit);
    button = new QPushButton(QStringLiteral("TAMAM"), panel);
    button->setObjectName(QStringLiteral("BtnManuel"));
    button->hide();
    // A source chosen on the settings screen shows or hides the hand entry at once.
    connect(&WeightSource::instance(), &WeightSource::changed, this, [this](int kind) {
        // Visibility follows the signalled kind, not `ManuelTarti`; showManualControls() is what
        // reads the dataset.
        edit->setVisible(kind == WeightSource::ByHand);
        button->setVisible(kind == WeightSource::ByHand);
    });
    HandlerKit::enterPresses(button);
}

bool WeightInput::manualMode() const {
    Dataset& source = dm.dataset(Ds::ManuelTarti);
    // A closed or empty `ManuelTarti` counts as not manual, so the indicator is read.
    return source.isOpen() && !source.isEmpty() && source.integer(QStringLiteral("No")) == 3;
}

void WeightInput::showManualControls() {
    const bool manual = manualMode();
    edit->setVisible(manual);
    button->setVisible(manual);
}

QString WeightInput::read(IndicatorDisplay& display, QWidget* pressed) {
    if (Mode != WeighingMode::FirstWeighing && Mode != WeighingMode::SecondWeighing &&
        Mode != WeighingMode::StoredTare)
        return {};
    if (manualMode()) {
        edit->setFocus();
        return {};
    }
    return readIndicator(display, pressed);
}

QString readIndicator(IndicatorDisplay& display, QWidget* pressed) {
    WeightReading reading = display.takeWeight(pressed->window());
    // A blank inside the weight ("14 250") passes the character check but is no number: it
    // is refused like any other character that is not a digit.
    if (reading.outcome == WeightReading::Outcome::Weight && reading.weight.contains(u' ')) {
        // Turned into BadCharacter with its message, so this case ends like any bad character:
        // message, focus back on the pressed button, empty result.
        reading.outcome = WeightReading::Outcome::BadCharacter;
        showReadingMessage(reading, pressed->window());
    }
    if (reading.outcome == WeightReading::Outcome::BadCharacter) pressed->setFocus();
    // A cut of blanks only is no weight either.
    if (reading.outcome != WeightReading::Outcome::Weight) return {};
    return reading.weight;
}

QString WeightInput::typed() {
    return typedWeight(edit);
}

QString typedWeight(QLineEdit* edit) {
    const QString text = edit->text();
    // Length is checked first: "7" and "" get the missing-digits message, "7a" the digits-only
    // one, and "14250" passes.
    if (text.size() < 2 || !FieldCodec::onlyDigits(text)) {
        Messages::error(text.size() < 2 ? QStringLiteral("Eksik Rakam Giriniz!!!")
                                        : QStringLiteral("Sadece Rakam Giriniz!!!"),
                        edit->window());
        edit->setFocus();
        return {};
    }
    return text;
}
