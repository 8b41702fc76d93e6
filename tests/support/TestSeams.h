#pragma once

// Every seam a test of the program can set, back to its test state in one call: message
// boxes and the connection dialog scripted with no answers queued and nothing recorded, the
// print dialog answered, the clock running, printing back on the spooler, the weighing mode
// idle. Each program fixture calls it first, so no test inherits another's settings.
void resetTestSeams();
