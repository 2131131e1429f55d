#pragma once

#include <QString>

// The style sheet the benchmarks work on: the file named by QUENLITH_BENCH_CSS, or else a generated
// sheet of about 1 MB with varied rules, @media blocks and comments. Built once per process.
const QString &benchStyleSheet();
