#pragma once

// "Preview"/"LivePreviewOn": whether the preview follows every change. Stored as "True" or "False", default
// "True"; only exactly "True" reads as on.
bool IsLivePreviewOn();
bool GetLivePreviewOn();
void SetLivePreviewOn(bool on);
