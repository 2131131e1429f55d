#include "shell/SupportWatcher.h"

namespace {
SupportWatcher *&current()
{
    static SupportWatcher *watcher = nullptr;
    return watcher;
}
} // namespace

void setSupportWatcher(SupportWatcher *watcher)
{
    current() = watcher;
}

SupportWatcher *supportWatcher()
{
    return current();
}

void ShowSupportWarnings(int featureCode)
{
    if (featureCode != kNoFeature && current())
        current()->SetUpWarnings(featureCode);
}

int SupportWatcher::CurrentFeature() const
{
    return kNoFeature;
}

void RefreshSupportWarnings()
{
    if (current())
        ShowSupportWarnings(current()->CurrentFeature());
}
