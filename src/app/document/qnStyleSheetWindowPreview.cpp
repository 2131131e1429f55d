// The style sheet window's previews and its validation request.
#include "document/qnStyleSheetWindow.h"

#include "document/PreviewSheetCopies.h"
#include "document/SheetDocument.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "model/StatementList.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"
#include "platform/BrowserLauncher.h"
#include "platform/NetworkState.h"
#include "preview/PreviewBrowsers.h"
#include "preview/PreviewFiles.h"
#include "preview/PreviewLaunch.h"
#include "preview/NestedRules.h"
#include "shell/HelpLinks.h"
#include "shell/MessageReporter.h"
#include "shell/PaletteInterfaces.h"
#include "shell/StringTable.h"
#include "shell/TempFiles.h"
#include "shell/TextFiles.h"

namespace {
constexpr int kNotConnected = 1146;
} // namespace

void qnStyleSheetWindow::PreviewNow()
{
    // The preview palettes show the window in front.
    if (!drivesViews())
        return;
    // A big sheet changed all over is previewed once its statements are split again, a moment later.
    if (m_bigChangeCatchUp.pending) {
        m_bigChangeCatchUp.preview = true;
        return;
    }
    // The palette's engine reads no nested rules: its copy has them written out, read through the document's
    // statements (split again first if the text moved on since), not split anew. The copy holds the text as it
    // is now; a sheet of megabytes takes a while to write, and its nested rules (a hundred thousand) a while to
    // write out, which are both done away from the window's thread.
    const StatementList &split = m_document->statements().statements();
    const auto show = [this](const QString &copy) { showPreviewCopy(copy); };
    // Its leading imports of local sheets that nest rules point at their copies, made here, where the program's
    // own files are kept track of; writing out the nested rules leaves those imports as they are.
    const QString withImports = PreviewSheetText(split.wholeText(), GetFile());
    if (!NestsRules(split)) {
        m_previewCopies->request(GetFile(), withImports, show);
        return;
    }
    if (withImports.isSharedWith(split.wholeText())) {
        m_previewCopies->request(GetFile(),
                                 [split = std::make_shared<const StatementList>(split)] {
                                     return FlattenNestedRules(*split);
                                 },
                                 show);
        return;
    }
    m_previewCopies->request(GetFile(), PreviewSheetText(FlattenNestedRules(split), GetFile()), show);
}

void qnStyleSheetWindow::showPreviewCopy(const QString &copy)
{
    // Gone behind another window meanwhile: the front window's preview is the one shown.
    if (!drivesViews()) {
        if (!copy.isEmpty())
            DeleteOrQueueFile(copy);
        return;
    }
    auto *palette = dynamic_cast<PreviewPalette *>(m_env->FindEditor(QStringLiteral("frmPreview")));
    // Without its files the palette says why, and never goes on showing another sheet's page.
    const QString page = copy.isEmpty() ? QString() : ShowLivePreview(copy, [palette](const QString &shown) {
        if (palette)
            palette->ShowPreview(shown);
    });
    if (page.isEmpty() && palette)
        palette->ShowNoPreview(PreviewFilesProblem());
}

void qnStyleSheetWindow::PreviewInIE()
{
    PreviewFileInIE(GetFile(), GetText());
}

void qnStyleSheetWindow::PreviewInNS()
{
    PreviewFileInNetscape(GetFile(), GetText());
}

void qnStyleSheetWindow::PreviewInOpera()
{
    PreviewFileInOpera(GetFile(), GetText());
}

void qnStyleSheetWindow::PreviewInMozilla()
{
    PreviewFileInMozilla(GetFile(), GetText());
}

void qnStyleSheetWindow::PreviewIn(const QString &browserPath)
{
    PreviewFileInBrowser(GetFile(), GetText(), browserPath);
}

void qnStyleSheetWindow::PreviewIn1()
{
    const QStringList browsers = GetAllPreviewBrowsers();
    if (!browsers.isEmpty())
        PreviewIn(browsers.first());
}

void qnStyleSheetWindow::PreviewInOther(const QString &browserFileName)
{
    const QStringList browsers = GetAllPreviewBrowsers();
    for (const QString &browser : browsers) {
        if (BrowserKey(browser) == browserFileName)
            PreviewIn(browser);
    }
}

void qnStyleSheetWindow::PreviewCurrentRule()
{
    // The preview of the rule is a view of the document, drawn by whatever follows it (the frame's views of the
    // document in front): the window only says when.
    showHeldRuleInViews(SheetDocument::RulePreviewView);
}

void qnStyleSheetWindow::ValidateStyleSheet()
{
    if (!IsConnectedToInternet()) {
        ShowMessage(MessageIcon::Exclamation, LoadResText(kNotConnected));
        return;
    }
    const QString request = PrepareValidationRequest(GetText());
    if (!request.isEmpty())
        OpenPage(request);
}
