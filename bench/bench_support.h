#pragma once

#include <QString>

#include <functional>

// The style sheet the benchmarks work on: the file named by QUENLITH_BENCH_CSS, or else a generated
// sheet of about 1 MB with varied rules, @media blocks and comments. Built once per process.
const QString &benchStyleSheet();

// main() of a benchmark program that needs widgets: an offscreen application (unless a platform is set), the
// benchmarks asked for on the command line, then `beforeExit` while the application still exists.
int RunWidgetBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {});

// A peer that reads the same sheet, for ratios that hold across machines: lightningcss (npm lightningcss-cli),
// found through QUENLITH_BENCH_LIGHTNINGCSS (the program's path) or on the PATH; empty when there is none.
QString lightningcssProgram();
// The bench sheet as a file the peer can read: the one named by QUENLITH_BENCH_CSS, or the generated one written
// out (kept to the end of the process); empty when it cannot be written.
QString benchStyleSheetPath();
// Seconds one run of the peer takes to parse and print the sheet (the best of a few runs, start-up included): on
// the clock, and in processor time (its threads' user and system time), which a busy machine changes less. Both
// negative when it fails.
struct PeerSeconds {
    double wall = -1;
    double cpu = -1;
};
PeerSeconds lightningcssSeconds(const QString &program, const QString &sheetPath);
// Processor time this process has used so far, in seconds.
double processCpuSeconds();
// Registers the benchmark `name`: `work` on the bench sheet, timed against lightningcss reading and printing the
// same sheet in the same run. The counters <what>_per_lightningcss (on the clock) and <what>_per_lightningcss_cpu
// (in processor time) are its time over the peer's. Without the peer nothing is registered and `who` says so on
// stderr.
bool registerAgainstLightningcss(const char *who, const char *name, const char *what,
                                 const std::function<void()> &work);
