#pragma once

// The support watcher palette, as the rest of the program reaches it: the palette registers itself while it is
// loaded (and unregisters before it goes), and ShowSupportWarnings passes it each new feature.
class SupportWatcher {
public:
    virtual ~SupportWatcher() = default;
    // Show the target browsers' support for the feature.
    virtual void SetUpWarnings(int featureCode) = 0;
    // The feature shown; kNoFeature when the watcher does not say.
    virtual int CurrentFeature() const;
};

void setSupportWatcher(SupportWatcher *watcher);
SupportWatcher *supportWatcher();

// The code that names no feature.
constexpr int kNoFeature = 999;

// Passes the feature to the support watcher; nothing for kNoFeature or while no watcher is loaded.
void ShowSupportWarnings(int featureCode);

// Shows the watcher's feature again, after the target browsers changed.
void RefreshSupportWarnings();
