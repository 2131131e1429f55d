#pragma once

// Process-wide settings that must be in place before the QApplication exists
// (the embedded browser engine reads them at its first use).
void prepareApplicationEnvironment();
