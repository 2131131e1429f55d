#pragma once

// The frame's file, start-up and other commands live in helper objects that are children of the frame, one of
// each kind per frame, found (or made) on demand.

#include <QObject>

// The frame's type is a parameter so that this header needs no definition of the frame: the lookup is compiled
// where the part is asked for, and the frame is complete there.
template <class Part, class Frame>
Part *framePart(Frame *frame)
{
    if (!frame)
        return nullptr;
    if (auto *existing = frame->template findChild<Part *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Part(frame);
}
