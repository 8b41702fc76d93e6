#pragma once

#include "scale/WeightReading.h"

class QWidget;

// The blocking reading with its messages, for the weigh buttons: the error box
// "Parametreleri Kontrol Edip TARTIM İşlemini Tekrar Yapınız!!!" for a cut with other
// characters, "İNDİKATÖRDEN TARTIM DEĞERİ ALINAMIYOR !!!" when nothing came in time (both
// "UYARI", error icon); an empty cut ends silently. A port error is not caught here.
// The caller takes the weight from a result with Outcome::Weight.
WeightReading readWeightWithMessages(SerialLink& link, const SerialLinkSettings& settings,
                                     QWidget* parent = nullptr,
                                     const SecondsSource& seconds = wallClockSecond);

// The message a result calls for, shown the same way (nothing for a weight or empty cut).
void showReadingMessage(const WeightReading& reading, QWidget* parent = nullptr);
