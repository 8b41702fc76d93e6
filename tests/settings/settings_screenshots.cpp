// Pictures of the settings screen for the guide, locked and unlocked:
//   settings_screenshots OUT_DIR   (under xvfb-run for the desktop's own look)
// Not a test: it only renders the screen as an operator and an installer see it.
#include "SettingsFixture.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    SettingsScreen s([](WeighingRoot& r) {
        r.setSetting("FisBaslik", "Baslik1", "ÖRNEK MADENCİLİK SAN. VE TİC. A.Ş.");
        r.setSetting("FisBaslik", "Baslik2", "ORGANİZE SANAYİ BÖLGESİ 3. CADDE NO:12");
        r.setSetting("FisBaslik", "Baslik3", "KANTAR TEL: 0262 555 12 34");
    });
    s.screen->resize(s.screen->sizeHint());
    s.settle();
    s.screen->grab().save(out + "/genel-ayarlar-kilitli.png");
    s.unlockSerialSettings();
    s.enterCode(SiteSettings::weighingSourceCode());
    s.enterCode(SiteSettings::archiveTransferCode());
    s.on<QLineEdit>("EditIndTest")->setText("12340");
    s.settle();
    s.screen->grab().save(out + "/genel-ayarlar-acik.png");
    return 0;
}
