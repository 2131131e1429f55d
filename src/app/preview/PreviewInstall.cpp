/*
 * Wires the previews into the main frame. It registers factories that build the preview and rule
 * preview palettes when the frame asks for them, and gives the frame the function that makes
 * preview pages. It installs the two preview dialogs and binds the frame's preview and validation
 * operations to the active style sheet window. The command dispatcher's availability is refreshed
 * last, after every operation has been assigned.
 */
#include "preview/PreviewInstall.h"

#include "preview/PreviewDialogs.h"
#include "preview/PreviewFiles.h"
#include "preview/frmPreview.h"
#include "shell/CommandDispatch.h"
#include "shell/StyleSheetDocument.h"
#include "shell/frmMain.h"

void installPreview(frmMain &frame)
{
    frame.setPaletteFactory(QStringLiteral("frmPreview"),
                            [](QWidget *parent) -> QWidget * { return new frmPreview(parent); });
    frame.setPaletteFactory(QStringLiteral("fwRulePreview"),
                            [](QWidget *parent) -> QWidget * { return new fwRulePreview(parent); });
    frame.setPreviewPageMaker(MakePreviewHTMLFile);
    installPreviewDialogs();

    // The frame's preview and validation commands, carried out by the active style sheet window.
    FrameOperations &operations = frame.operations();
    // The two in-app previews go through previewOnActiveWindow with the name of the palette they
    // show in. The browser previews and validation go through onActiveWindow, with no palette.
    operations.PreviewNow =
        CommandDispatch::previewOnActiveWindow(&frame, QStringLiteral("dwPreview"), &StyleSheetDocument::PreviewNow);
    operations.PreviewCurrentRule = CommandDispatch::previewOnActiveWindow(&frame, QStringLiteral("dwPreviewRule"),
                                                                           &StyleSheetDocument::PreviewCurrentRule);
    operations.PreviewInIE = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::PreviewInIE);
    operations.PreviewInNS = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::PreviewInNS);
    operations.PreviewInOpera = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::PreviewInOpera);
    operations.PreviewInMozilla = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::PreviewInMozilla);
    operations.PreviewIn1 = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::PreviewIn1);
    operations.ValidateStyleSheet =
        CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::ValidateStyleSheet);
    // There may be no dispatcher yet. When there is one, it is refreshed so that its commands
    // follow the operations set above.
    if (CommandDispatch *dispatch = frame.commandDispatch())
        dispatch->refreshAvailability();
}
