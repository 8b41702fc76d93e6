// Saves weighings of every kind, one after the other, for the kill harness:
//   tarti_crash_worker ROOT FIRST_INDEX
// For i = FIRST_INDEX, FIRST_INDEX + 1, ...: a first weighing of "K<i>", its second weighing,
// a one-pass weighing of "D<i>" against a stored tare, a correction of K<i>'s driver from the
// weighing list and the cancellation of D<i>. A line "<kind> <plate>" is printed (and flushed)
// after each save returned, that is after its transaction committed.
#include "core/FirstWeighing.h"
#include "core/ListCorrection.h"
#include "core/SecondWeighing.h"
#include "core/WeighingLists.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/DataRoot.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

namespace {
// Runs an endless sequence of weighing saves against one data root so that a harness can kill it
// at any moment, and prints one acknowledging line after each save returns. main opens every
// dataset on the stored connection, then for each index runs five steps in a fixed order: a first
// weighing, its second weighing, a one-pass weighing on a stored tare, a driver correction from
// the completed list, and the cancellation of the one-pass record. The helpers fill the open
// record in SrgTarti1 or locate the plate in the SrgTarti2 list and then call that module's save,
// throwing PlatformError when a plate is missing. It exits 2 on a bad argument count or a failed
// connection and 1 with the message on a PlatformError; otherwise it runs until it is killed.
void acknowledge(const char* kind, const QString& plate) {
    std::printf("%s %s\n", kind, qPrintable(plate));
    // Flushing right away lets the line reach the reader even if the process is killed just after.
    std::fflush(stdout);
}

void firstWeighing(TDM& dm, const QString& plate, int weight) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    FirstWeighing::prepare(dm, plate);
    record.setValue(Fld::GirisTartisi, weight);
    record.setValue(Fld::GirisTarihi, QDateTime::currentDateTime());
    record.setValue(Fld::GirisSaati, QDateTime::currentDateTime().toString("HH:mm"));
    FirstWeighing::save(dm, {plate, false, 1});
}

void secondWeighing(TDM& dm, const QString& plate, int weight) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    // The plate must still be open from the first weighing; otherwise the sequence has broken and
    // the worker stops.
    if (!record.locate(Fld::Plaka, plate)) throw PlatformError(plate + " is not open");
    record.edit();
    SecondWeighing::fillExit(record, QString::number(weight));
    SecondWeighing::save(dm, {false, 2});
}

void storedTareWeighing(TDM& dm, const QString& plate, int tare, int weight) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    // Entry and exit go into one record: a tare of 8000 with the entry time fixed at 06:00, then
    // the exit weight, saved once with the plate and the counter advance.
    FirstWeighing::prepare(dm, plate);
    record.setValue(Fld::GirisTartisi, tare);
    record.setValue(Fld::GirisTarihi, QDateTime::currentDateTime());
    record.setValue(Fld::GirisSaati, QStringLiteral("06:00"));
    SecondWeighing::fillExit(record, QString::number(weight));
    SecondWeighing::SaveInput input{false, 3};
    input.plate = plate;
    input.advanceCounter = true;
    SecondWeighing::save(dm, input);
}
Dataset& completed(TDM& dm, const QString& plate) {
    // The lists are reopened first so that a record saved moments ago can be located in SrgTarti2.
    WeighingLists::reopenAll(dm);
    Dataset& list = dm.dataset(Ds::SrgTarti2);
    if (!list.locate(Fld::Plaka, plate)) throw PlatformError(plate + " is not completed");
    return list;
}

void correction(TDM& dm, const QString& plate, const QString& driver) {
    Dataset& list = completed(dm, plate);
    list.edit();
    list.setValue(QStringLiteral("Sofor"), driver);
    ListCorrection::save(dm, list, ListCorrection::Kind::Completed, 4);
}

void cancellation(TDM& dm, const QString& plate) {
    ListCorrection::cancel(dm, completed(dm, plate), ListCorrection::Kind::Completed);
    // Reopened after the cancellation so the next index starts from current lists.
    WeighingLists::reopenAll(dm);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly ROOT and FIRST_INDEX must follow the program name.
    if (args.size() != 3) return 2;
    DataRoot::setPath(args[1]);
    try {
        TDM dm;
        dm.create();
        if (!dm.connectWorking(dm.storedConnectionText())) return 2;
        dm.openAll();
        for (int i = args[2].toInt();; ++i) {
            const QString open = QStringLiteral("K%1").arg(i);
            // Weights cycle with the index: for i = 5012 the first weighing is 10012, the second
            // 35012 and the one-pass gross 27012.
            firstWeighing(dm, open, 10000 + i % 5000);
            acknowledge("first", open);
            secondWeighing(dm, open, 30000 + i % 7000);
            acknowledge("second", open);
            const QString tared = QStringLiteral("D%1").arg(i);
            storedTareWeighing(dm, tared, 8000, 25000 + i % 3000);
            acknowledge("tare", tared);
            correction(dm, open, QStringLiteral("SOFOR %1").arg(i));
            acknowledge("correct", open);
            cancellation(dm, tared);
            acknowledge("cancel", tared);
        }
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
}
