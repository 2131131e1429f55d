/*
 * Reads and writes the live preview switch under Preview/LivePreviewOn through the settings store,
 * passing true as the default; GetLivePreviewOn is the same read.
 */
#include "shell/LivePreviewSetting.h"

#include "shell/SettingsStore.h"

namespace {
const QString kSection = QStringLiteral("Preview");
const QString kKey = QStringLiteral("LivePreviewOn");
} // namespace

bool IsLivePreviewOn()
{
    return GetBooleanSetting(kSection, kKey, true);
}

bool GetLivePreviewOn()
{
    return IsLivePreviewOn();
}

void SetLivePreviewOn(bool on)
{
    SaveBooleanSetting(kSection, kKey, on);
}
