#include "preview/PreviewInstall.h"

#include "preview/PreviewDialogs.h"
#include "preview/PreviewFiles.h"
#include "preview/frmPreview.h"
#include "shell/CommandDispatch.h"
#include "shell/frmMain.h"

void installPreview(frmMain &frame)
{
    frame.setPaletteFactory(QStringLiteral("frmPreview"),
                            [](QWidget *parent) -> QWidget * { return new frmPreview(parent); });
    frame.setPaletteFactory(QStringLiteral("fwRulePreview"),
                            [](QWidget *parent) -> QWidget * { return new fwRulePreview(parent); });
    frame.setPreviewPageMaker(MakePreviewHTMLFile);
    installPreviewDialogs();
}
