#include "CardPictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>

namespace CardPictures {
namespace {
QColor plainColour(const QString& name) {
    if (name.startsWith(QLatin1String("LED1"))) return Qt::red;       // running: "DUR"
    if (name.startsWith(QLatin1String("LED2"))) return Qt::darkGreen; // stopped: "BAŞLA"
    return Qt::darkGray;
}
} // namespace

QIcon load(const QString& name) {
    // Beside the program in a build tree; in the package's share folder once installed.
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& path : {folder + QLatin1Char('/') + name,
                                folder + QStringLiteral("/../share/tarti/pictures/") + name}) {
        QPixmap picture;
        if (QFileInfo::exists(path) && picture.load(path)) return QIcon(picture);
    }
    QPixmap plain(16, 16);
    plain.fill(plainColour(name));
    return QIcon(plain);
}
} // namespace CardPictures
