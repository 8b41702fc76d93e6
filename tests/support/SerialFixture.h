#pragma once

#include "SimLine.h"
#include "platform/DataRoot.h"
#include "platform/SiteSettings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// A data root of its own, so the COM port mapping of one test never leaks into another.
struct TempRoot {
    QTemporaryDir dir;
    TempRoot() { DataRoot::setPath(dir.path()); }
};

// A device on the far end of a pseudo-terminal that the program reaches as COM `port`.
// The port reaches the line through a link of its own that goes with the device, as an
// unplugged adapter's /dev/serial/by-id link does: a closed pseudo-terminal's number is soon
// handed to another test running beside this one, which a port still mapped to it would open.
// The link's name is unique too, so two tests never share a serial lock file.
struct DeviceOnPort {
    SimLine line = SimLine::createPseudoTerminal();
    QTemporaryDir folder;
    QString path; // what the port is mapped to

    explicit DeviceOnPort(int port)
        : path(folder.filePath(
              QStringLiteral("%1-com%2").arg(QFileInfo(folder.path()).fileName()).arg(port))) {
        QFile::link(line.peerPath(), path);
        SiteSettings::setComPortDevice(port, path);
    }

    // `expected` bytes are taken by the line: all while the program listens, none while its
    // port is closed.
    void send(const QByteArray& bytes, int expected = -1) {
        QCOMPARE(line.writeSome(bytes.data(), int(bytes.size())),
                 expected < 0 ? int(bytes.size()) : expected);
    }

    // What the program wrote, collected until `count` bytes came or a second passed.
    QByteArray receive(int count) {
        QByteArray got;
        QElapsedTimer waited;
        waited.start();
        char buffer[256];
        while (got.size() < count && waited.elapsed() < 1000) {
            const int n = line.readSome(buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
            else
                QThread::msleep(2);
        }
        return got;
    }
};

// Lets the kernel hand bytes just written on one end to the other.
inline void settle() {
    QThread::msleep(30);
}
