#pragma once

// Builds and starts the program: the main frame with every part that is built in (style sheet windows, the
// properties palette, the frame's file and dialog commands, the browser launcher, message boxes), then the
// frame's load step, showing it and the start-up steps. main() and the tests both start the program here, so a
// test meets the program exactly as a user does.

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class frmMain;
class SingleInstance;

struct ProgramStart {
    // The files named on the command line, as absolute paths, in order.
    QStringList commandLineFiles;
    // Names given on the command line that are no text a file can be opened by here (said so at the start).
    // When given, the frame receives the files of later starts through it.
    SingleInstance *instance = nullptr;
    // The layout file; "" for the user's own.
    QString layoutFilePath;
    // Messages of the program's services are shown in message boxes over the frame. A test that answers them
    // itself installs its own handler and turns this off.
    bool messageBoxes = true;
    // The screen area a first start fills most of; empty: the primary screen's available area.
    QRect firstStartArea;
    // SIGTERM and SIGHUP end the program as an exit that asks nothing (the handlers are the process's: a
    // program started inside a test run leaves them alone).
    bool quitOnSignals = false;
    // The run ends once the frame has been unloaded (File > Exit, its close box, a signal), whatever window is
    // left: a message box or a palette left on the screen never keeps the program running without its frame. A
    // test that runs the program inside its own event loop leaves this off.
    bool endWithTheFrame = false;
};

// Builds the frame, loads it (layout, palettes, the command-line file or a new window), shows it and runs the
// start-up steps. The frame is not deleted on close: the caller owns it.
std::unique_ptr<frmMain> startProgram(const ProgramStart &start);
