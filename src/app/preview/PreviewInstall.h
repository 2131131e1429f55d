#pragma once

class frmMain;

// Builds the previews into the frame: the preview and rule preview palettes, the first preview page, the
// preview documents and browsers dialogs.
void installPreview(frmMain &frame);
