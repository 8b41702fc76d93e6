#pragma once

#include "platform/Dataset.h"

#include <QSignalBlocker>
#include <initializer_list>
#include <vector>

// Runs a step that writes through datasets whose lists are read again right after it. The
// widgets over them are not told of the states in between: a grid would otherwise look,
// page after page, for a row that is about to leave it. When the step fails they are told
// at once, so they show what the datasets hold.
template <typename Step> auto quietly(std::initializer_list<Dataset*> datasets, Step&& step) {
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(datasets.size());
    for (Dataset* dataset : datasets)
        blockers.emplace_back(dataset);
    try {
        return step();
    } catch (...) {
        for (QSignalBlocker& blocker : blockers)
            blocker.unblock();
        for (Dataset* dataset : datasets) {
            emit dataset->dataChanged();
            emit dataset->rowChanged();
        }
        throw;
    }
}
