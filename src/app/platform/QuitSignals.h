#pragma once

// The signals a desktop sends to end a program (SIGTERM at log-out or from `kill`, SIGHUP when its terminal
// goes) arrive here as a Qt signal in the main thread, so that the program can end the way File > Exit does,
// without asking anything, instead of being killed with its temporary files left beside the user's files.

#include <QObject>

class QSocketNotifier;

class QuitSignals : public QObject
{
    Q_OBJECT
public:
    // Takes SIGTERM and SIGHUP for this object's life; the old handlers come back when it goes.
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

signals:
    void quitRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier *m_notifier = nullptr;
};

// A file that grows past the session's size limit (`ulimit -f`) would kill the program with SIGXFSZ in the
// middle of a write; ignored, the write fails with EFBIG and the save says so.
void ignoreFileSizeSignal();
