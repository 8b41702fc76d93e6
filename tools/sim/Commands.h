#pragma once

#include <QStringList>

// Each returns the process exit code.
int runIndicator(const QStringList& args);
int runCardReader(const QStringList& args);
int runProbe(const QStringList& args);
int runModels();
