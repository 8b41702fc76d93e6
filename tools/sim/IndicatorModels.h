#pragma once

#include "SimLine.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What an indicator is showing.
struct IndicatorState {
    long weight = 0; // kg, may be negative
    bool motion = false;
    bool overload = false;
};

// One indicator model: its line and the continuous message it sends. The message is laid out
// so that the model's preset (start character, offset, length, message length) cuts the
// weight field out of the stream; a negative weight carries its minus sign inside that field
// where the field has room for it, and an overload shows letters there.
struct IndicatorModel {
    QString name;
    SimLine::LineSettings line;
    int msgLen;
    QByteArray (*frame)(const IndicatorState& state);
};

const QList<IndicatorModel>& indicatorModels();
const IndicatorModel* findIndicatorModel(const QString& name);
