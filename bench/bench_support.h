#pragma once

#include <QString>

#include <functional>

// The style sheet the benchmarks work on: the file named by QUENLITH_BENCH_CSS, or else a generated
// sheet of about 1 MB with varied rules, @media blocks and comments. Built once per process.
const QString &benchStyleSheet();

// main() of a benchmark program that needs widgets: an offscreen application (unless a platform is set), the
// benchmarks asked for on the command line, then `beforeExit` while the application still exists.
int RunWidgetBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {});
