#include "CardLanes.h"

#include "data/TDM.h"
#include "scale/CardReader.h"

namespace {
const QString kConflict = QStringLiteral("Comportların İkisi Aynı Porta Ayarlanmış!!!\r\n%1\r\n"
                                         " Seri Port Ayarlarını Kontrol Edin!!!");

int storedCount(TDM& dm, const QString& table) {
    Dataset& counts = dm.dataset(table);
    return counts.isEmpty() ? 0 : int(counts.integer(table));
}
} // namespace

CardLanes::Setup CardLanes::Setup::load(TDM& dm) {
    Setup setup;
    setup.readers = storedCount(dm, QStringLiteral("KartSayi"));
    setup.indicators = storedCount(dm, QStringLiteral("IndicatorSayi"));
    const char* rows[] = {"CommKart", "Comm", "CommKart2", "Comm2"};
    for (int i = 0; i < 4; ++i) {
        Dataset& row = dm.dataset(QLatin1String(rows[i]));
        try {
            setup.settings[i] = SerialLinkSettings::fromRow(row);
        } catch (const PlatformError&) {
            // A device the site does not use may have no settings yet; only its port is
            // compared, and a port no device has cannot collide.
            if (setup.used(Device(i))) throw;
            setup.settings[i].portNr = row.isEmpty() || row.isNull(QStringLiteral("Port Nr"))
                                           ? -1 - i
                                           : int(row.integer(QStringLiteral("Port Nr")));
        }
    }
    return setup;
}

CardLanes::CardLanes(const Setup& setup) : config(setup) {
    for (int i = 0; i < 4; ++i)
        links[i].setCommPort(config.settings[i].portNr);
}

bool CardLanes::Setup::used(Device device) const {
    if (device == Reader2) return readers == 2;
    if (device == IndicatorB) return indicators == 2;
    return true;
}

bool CardLanes::used(Device device) const {
    return config.used(device);
}

CardLanes::Device CardLanes::indicatorOf(Device reader) const {
    return reader == Reader2 && used(IndicatorB) ? IndicatorB : IndicatorA;
}

std::optional<QString> CardLanes::portConflict() const {
    struct Pair {
        Device first, second;
        bool when;
        const char* names;
    };
    const bool twoReaders = config.readers == 2;
    const bool twoIndicators = config.indicators == 2;
    // Reader 2's stored port is compared with indicator B even on a one-reader site: a
    // second reader set up later must not find its port taken.
    const Pair pairs[] = {
        {Reader1, IndicatorA, true, "Comport-A  ve  Kart Okuyucu-1"},
        {Reader1, Reader2, twoReaders, "Kart Okuyucu-1  ve  Kart Okuyucu-2"},
        {IndicatorA, Reader2, twoReaders, "Comport-A  ve  Kart Okuyucu-2"},
        {Reader1, IndicatorB, twoIndicators, "Comport-B  ve  Kart Okuyucu-1"},
        {IndicatorA, IndicatorB, twoIndicators, "Comport-A  ve  Comport-B"},
        {Reader2, IndicatorB, twoIndicators, "Comport-B  ve  Kart Okuyucu-2"},
    };
    for (const Pair& pair : pairs)
        if (pair.when && settings(pair.first).portNr == settings(pair.second).portNr)
            return kConflict.arg(QString::fromUtf8(pair.names));
    return std::nullopt;
}

std::optional<QString> CardLanes::openAll() {
    for (Device device : {Reader1, IndicatorA, Reader2, IndicatorB}) {
        if (!used(device)) continue;
        try {
            openedDevices[device] = links[device].deviceName();
            openSerialLink(links[device], settings(device), LinkOpening::Now);
        } catch (const PlatformError&) {
            return QStringLiteral("COM%1 Seri Portu Kontrol Edin!!!").arg(settings(device).portNr);
        }
    }
    return std::nullopt;
}

void CardLanes::reopenClosed() {
    for (Device device : {Reader1, IndicatorA, Reader2, IndicatorB}) {
        if (!used(device)) continue;
        SerialLink& link = links[device];
        // A device that came back under another name (the COM port mapped anew) is opened
        // there; the old name may by now belong to another device.
        const bool moved = link.portOpen() && link.deviceName() != openedDevices[device];
        if (link.dropIfHungUp() || moved || !link.portOpen()) {
            openedDevices[device] = link.deviceName();
            openSerialLink(link, settings(device), LinkOpening::Now);
        }
    }
}

void CardLanes::closeAll() {
    for (SerialLink& link : links)
        closeSerialLink(link);
}

void CardLanes::flush() {
    for (Device device : {Reader1, IndicatorA, IndicatorB, Reader2})
        if (used(device)) links[device].input();
}

void CardLanes::dropAll() noexcept {
    for (SerialLink& link : links) {
        try {
            closeSerialLink(link);
        } catch (...) {
            // A link that cannot even be closed is opened afresh all the same.
        }
    }
}

void CardLanes::greetReaders() {
    CardReader::sendCommand(links[Reader1]);
    if (used(Reader2)) CardReader::sendCommand(links[Reader2]);
}
