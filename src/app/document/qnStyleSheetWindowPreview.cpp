// The style sheet window's previews and its validation request.
#include "document/qnStyleSheetWindow.h"

#include "document/qnStyleSheetWindowEnvironment.h"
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
    // The palette's engine reads no nested rules: its copy has them written out as current browsers read them.
    const QString css = MakeTempStyleSheetCopy(GetFile(), FlattenNestedRules(GetText()));
    if (css.isEmpty())
        return;
    ShowLivePreview(css, [this](const QString &page) {
        if (auto *palette = dynamic_cast<PreviewPalette *>(m_env->FindEditor(QStringLiteral("frmPreview"))))
            palette->ShowPreview(page);
    });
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
    // The preview palettes show the window in front.
    if (!drivesViews())
        return;
    // The rule the properties palette shows, and nothing where it shows none: the declarations of an @page or
    // of a block's head would be taken for an element's.
    ensureStatementsCurrent();
    const std::optional<QString> declarations = ruleDeclarationsAt(viewPlace());
    const QString page = MakeRulePreviewPage(
        GetFile(), declarations ? JoinCollection(qnStyleSheet::GetStatementProperties(*declarations), QStringLiteral(" "))
                                : QString());
    if (page.isEmpty())
        return;
    if (auto *palette = dynamic_cast<RulePreviewPalette *>(m_env->FindEditor(QStringLiteral("fwRulePreview"))))
        palette->ShowPreview(page);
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
