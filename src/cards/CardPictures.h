#pragma once

#include <QIcon>
#include <QString>

// The pictures of the card weighing screens' buttons, loaded by name ("LED1ON.png" ...) from
// the program's folder, or from share/tarti/pictures beside it once installed. A missing file gives
// a plain coloured square, so a site that lost a picture still sees which state a button is in.
namespace CardPictures {
QIcon load(const QString& name);
} // namespace CardPictures
