#pragma once

// The frame's file, start-up and other commands live in helper objects that are children of the frame, one of
// each kind per frame, found (or made) on demand.

#include <QObject>

class frmMain;

template <class Part>
Part *framePart(frmMain *frame)
{
    if (!frame)
        return nullptr;
    if (auto *existing = frame->template findChild<Part *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Part(frame);
}

// Runs one step of a sequence whose steps are independent (loading, unloading, forwarding a request): a step
// that fails is skipped and the next one runs, and no failure leaves an event handler.
template <class Step>
void runGuarded(Step &&step)
{
    try {
        step();
    } catch (...) {
    }
}
