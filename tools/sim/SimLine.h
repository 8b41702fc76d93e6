#pragma once

#include <QString>

// The simulator's end of a serial line: either a new pseudo-terminal (the program opens the
// other end, whose path `peerPath()` gives) or a real serial device (a null-modem cable to
// the program's port). Bytes written here are what the program receives.
class SimLine {
public:
    struct LineSettings {
        int baud = 9600;
        int dataBits = 8;
        char parity = 'N';
        int stopBits = 1;
        // Bits on the wire per character: start bit, data, parity, stop bits.
        int bitsPerChar() const { return 1 + dataBits + (parity == 'N' ? 0 : 1) + stopBits; }
    };

    // Throws std::runtime_error with the reason.
    static SimLine createPseudoTerminal();
    static SimLine openDevice(const QString& path, const LineSettings& line);

    SimLine(SimLine&& other) noexcept;
    SimLine& operator=(SimLine&&) = delete;
    SimLine(const SimLine&) = delete;
    ~SimLine();

    int fd() const { return ownFd; }
    QString peerPath() const { return peer; }

    // Writes what the line takes now. Bytes nobody can take are lost, as on a wire whose
    // far port is closed: on a pseudo-terminal, nothing is written while the program does
    // not have its end open, so it never reads stale messages after opening. Returns the
    // number written.
    int writeSome(const char* data, int size);
    // Reads what is waiting, up to `size`; 0 when nothing (never blocks).
    int readSome(char* data, int size);

private:
    SimLine(int fd, QString peer, bool isPseudoTerminal);
    bool peerListening() const;
    int ownFd = -1;
    QString peer;
    bool pseudoTerminal = false;
};
