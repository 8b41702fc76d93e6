#pragma once

#include "platform/serial/SerialLink.h"
#include "scale/SerialLinkSettings.h"

#include <QString>
#include <array>
#include <optional>

class TDM;

// The serial links of the unattended card weighing: reader 1 with indicator A (lane A) and,
// on a two-reader site, reader 2 with indicator B, or with indicator A when the site has one
// indicator (lane B).
class CardLanes {
public:
    enum Device { Reader1, IndicatorA, Reader2, IndicatorB };

    struct Setup {
        int readers = 1;    // KartSayi
        int indicators = 1; // IndicatorSayi
        // CommKart, Comm, CommKart2, Comm2, in the order of Device.
        std::array<SerialLinkSettings, 4> settings;

        bool used(Device device) const;
        // The counts and the four settings rows as stored now.
        static Setup load(TDM& dm);
    };

    explicit CardLanes(const Setup& setup);

    const Setup& setup() const { return config; }
    // Whether the site uses the device: reader 2 on a two-reader site, indicator B on a
    // two-indicator site.
    bool used(Device device) const;
    SerialLink& link(Device device) { return links[device]; }
    const SerialLinkSettings& settings(Device device) const { return config.settings[device]; }
    // Lane B weighs on indicator B only when the site has two indicators.
    Device indicatorOf(Device reader) const;

    // The panel text of the first two devices set to one port, in the order an installer
    // checks them; nothing when the ports differ.
    std::optional<QString> portConflict() const;

    // Opens the used links in order; the panel text naming the port of the first link that
    // does not open, or nothing. Links opened before it stay open.
    std::optional<QString> openAll();
    // Opens every used link that is closed, whose device hung up or whose COM port now maps
    // to another device (a device that was unplugged and is back).
    // Throws when one does not open.
    void reopenClosed();
    void closeAll();
    // What waits on every used link is read and thrown away. Throws when a link fails.
    void flush();
    // Every used link closed without a word: after a fault the next look opens them afresh,
    // so a device that vanished and came back under its port is found again.
    void dropAll() noexcept;

    // The reader command to reader 1, and to reader 2 on a two-reader site.
    void greetReaders();

private:
    Setup config;
    std::array<SerialLink, 4> links;
    std::array<QString, 4> openedDevices; // what each link was last opened on
};
