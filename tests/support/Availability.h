#pragma once

#include <QTest>

// A part of the machine a test needs (a PostgreSQL server, a CUPS queue, a tool). Where it is
// missing the test skips on a developer's machine but fails in CI, where the test script
// installs and starts everything: a silent skip there would hide a broken set-up.
#define TARTI_REQUIRE(available, why)                                                          \
    do {                                                                                       \
        if (!(available)) {                                                                    \
            if (qEnvironmentVariableIsSet("CI")) QFAIL(why);                                   \
            QSKIP(why);                                                                        \
        }                                                                                      \
    } while (false)
