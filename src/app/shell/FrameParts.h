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
