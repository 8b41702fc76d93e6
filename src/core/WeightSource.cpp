/*
 * Keeps the one WeightSource, made on first use and shared afterwards.
 */
#include "WeightSource.h"

WeightSource& WeightSource::instance() {
    static WeightSource source;
    return source;
}
