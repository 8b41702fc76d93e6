// One station of several on one working database, for the tests of numbering and completion:
//   tarti_test_station ROOT first COUNT PREFIX     saves COUNT first weighings PREFIX1..
//   tarti_test_station ROOT complete PLATE GOFILE  prepares the completion of PLATE's open
//                                                  weighing, prints "ready", waits for GOFILE,
//                                                  saves and prints "saved" or "changed"
#include "core/FirstWeighing.h"
#include "core/SecondWeighing.h"
#include "core/WeighingRecord.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/DataRoot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {
int firstWeighings(TDM& dm, int count, const QString& prefix) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    for (int i = 1; i <= count; ++i) {
        const QString plate = prefix + QString::number(i);
        FirstWeighing::prepare(dm, plate);
        record.setValue(Fld::GirisTartisi, 10000 + i);
        record.setValue(Fld::GirisTarihi, QDateTime::currentDateTime());
        record.setValue(Fld::GirisSaati, QStringLiteral("10:00"));
        FirstWeighing::save(dm, {plate, false, 1});
    }
    return 0;
}

int completion(TDM& dm, const QString& plate, const QString& goFile) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    if (!record.locate(Fld::Plaka, plate)) return 3;
    record.edit();
    SecondWeighing::fillExit(record, QStringLiteral("9000"));
    std::puts("ready");
    std::fflush(stdout);
    while (!QFile::exists(goFile))
        QThread::msleep(5);
    try {
        SecondWeighing::save(dm, {false, 2});
        std::puts("saved");
    } catch (const WeighingRecord::ChangedElsewhere&) {
        std::puts("changed");
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return 2;
    DataRoot::setPath(args[1]);
    try {
        TDM dm;
        dm.create();
        if (!dm.connectWorking(dm.storedConnectionText())) return 2;
        dm.openAll();
        if (args[2] == QLatin1String("first")) return firstWeighings(dm, args[3].toInt(), args[4]);
        return completion(dm, args[3], args[4]);
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
}
