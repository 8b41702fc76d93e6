#pragma once

#include "Options.h"

// --com N [--root DIR]: COM port N of that data root (or the default one) leads to `device`
// from now on, so the program finds the simulator there.
void mapComPort(const Options& options, const QString& device);
