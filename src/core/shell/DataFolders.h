#pragma once

#include <QString>

// The folder that holds the program's read-only data (Help_Files, Layouts): beside the executable when it
// is run from the build tree, else the installed share folder. Nothing is ever written there.
QString programDataFolder();

// The Help_Files folder below programDataFolder().
QString helpFilesFolder();
