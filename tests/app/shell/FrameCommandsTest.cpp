// The frame's commands over every window and its hand-backs from dialogs and wizards.

#include "ShellFixture.h"

#include "shell/FrameCommands.h"
#include "shell/LivePreviewSetting.h"
#include "shell/PaletteInterfaces.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"

namespace {

using namespace shelltest;

// A preview palette that only appends one line per call to a list the test owns, so a test can
// compare the exact calls and their order; the list is held by reference and must outlive the
// palette.
class RecordingPreview : public QWidget, public PreviewPalette
{
public:
    explicit RecordingPreview(QStringList &calls) : m_calls(calls) {}
    void SetUpLivePreview(bool on) override { m_calls << QStringLiteral("SetUpLivePreview %1").arg(on); }
    void SetupPreviewBrowsers() override { m_calls << QStringLiteral("SetupPreviewBrowsers"); }
    void SetUpPreviewFiles() override { m_calls << QStringLiteral("SetUpPreviewFiles"); }

private:
    QStringList &m_calls;
};

class FrameCommandsTest : public ShellFixture
{
protected:
    // The preview factory is registered before OpenPalettes, so the preview palette the frame
    // opens is a RecordingPreview writing into paletteCalls rather than a real preview.
    void SetUp() override
    {
        ShellFixture::SetUp();
        frame->setPaletteFactory(QStringLiteral("frmPreview"),
                                 [this](QWidget *) { return new RecordingPreview(paletteCalls); });
        frame->OpenPalettes();
        commands = FrameCommands::of(frame.get());
        installFrameCommands(frame.get());
    }

    FrameCommands *commands = nullptr;
    QStringList paletteCalls;
};

// With two new sheets, each command visits style_sheet_1 and then style_sheet_2 before the next
// command starts, as the four log lines in that order show.
TEST_F(FrameCommandsTest, EveryWindowIsReachedInPaneOrder)
{
    frame->OpenNewStyleSheet(QString());
    frame->OpenNewStyleSheet(QString());
    commands->UpdateColorCoding();
    commands->FormatAllStyleSheets();
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("UpdateColorCoding style_sheet_1.css"),
                                      QStringLiteral("UpdateColorCoding style_sheet_2.css"),
                                      QStringLiteral("FormatStyleSheetText style_sheet_1.css"),
                                      QStringLiteral("FormatStyleSheetText style_sheet_2.css")}));
}

// Each pass stores the setting as "True" or "False", sets the tool's check to 1 or 0 and sends the
// palette exactly one SetUpLivePreview; the loop leaves live preview on, so the final click must
// turn it off.
TEST_F(FrameCommandsTest, LivePreviewIsStoredCheckedAndShownOnThePalette)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        paletteCalls.clear();
        commands->SetLivePreview(on);
        EXPECT_EQ(IsLivePreviewOn(), on);
        EXPECT_EQ(GetSetting(QStringLiteral("Preview"), QStringLiteral("LivePreviewOn")),
                  on ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(frame->dsMain()->toolChecked(QStringLiteral("miPLivePreview")), on ? 1 : 0);
        EXPECT_EQ(paletteCalls, QStringList{QStringLiteral("SetUpLivePreview %1").arg(on)});
    }
    // The tool's click turns it the other way.
    frame->dsMain()->clickTool(QStringLiteral("miPLivePreview"));
    EXPECT_FALSE(IsLivePreviewOn());
}

// Only one open name is queued: the first call returns it, and the second finds the queue empty
// and gets an empty string, read as a cancel. The recorded question shows "All Files (*.*)|*.*"
// appended after the given filter.
TEST_F(FrameCommandsTest, LocateFileOffersTheFilterAndAllFiles)
{
    questions.openNames = {QStringLiteral("/usr/bin/firefox")};
    EXPECT_EQ(commands->LocateFile(QStringLiteral("Browser (*.exe)|*.exe")), QStringLiteral("/usr/bin/firefox"));
    EXPECT_EQ(commands->LocateFile(QStringLiteral("Browser (*.exe)|*.exe")), QString()) << "cancelled";
    EXPECT_EQ(questions.asked.first(),
              QStringLiteral("open: Locate... | Browser (*.exe)|*.exe|All Files (*.*)|*.*"));
}

// A cancelled locate leaves the palette untouched; a located page joins the preview files, becomes
// the current one, and makes the palette rebuild its page list once.
TEST_F(FrameCommandsTest, ALocatedPreviewPageBecomesTheCurrentOne)
{
    const QString page = writeFile(QStringLiteral("preview.html"), "<html></html>");
    commands->LocatePreviewDocument();  // cancelled
    EXPECT_TRUE(paletteCalls.isEmpty());

    questions.openNames = {page};
    commands->LocatePreviewDocument();
    EXPECT_TRUE(GetAllPreviewFiles().contains(page));
    EXPECT_EQ(GetPreviewFile(), page);
    EXPECT_EQ(paletteCalls, QStringList{QStringLiteral("SetUpPreviewFiles")});
}

// The dialog's entry coming before SetUpPreviewFiles shows the palette's page list is refreshed
// only after the dialog returns.
TEST_F(FrameCommandsTest, ThePreviewPagesDialogIsFollowedByThePalettesPageList)
{
    frameDialogs().ManagePreviewDocuments = [this] { paletteCalls << QStringLiteral("dialog"); };
    commands->ManagePreviewDocuments();
    EXPECT_EQ(paletteCalls, (QStringList{QStringLiteral("dialog"), QStringLiteral("SetUpPreviewFiles")}));
}

// An empty path from a wizard opens nothing. GetTemplate reports a cancel through its bool
// reference, so with cancel true no sheet is added; once false, the last log entry names both the
// template and the new sheet style_sheet_2.css.
TEST_F(FrameCommandsTest, WizardsAndTemplatesHandBackWhatTheyMade)
{
    const QString made = writeFile(QStringLiteral("made.css"), "a {}\n");
    frameDialogs().LayoutWizard = [] { return QString(); };
    commands->NewLayoutWizard();
    EXPECT_TRUE(openFiles().isEmpty()) << "a cancelled wizard opens nothing";

    frameDialogs().NewLayout = [made] { return made; };
    commands->NewLayout();
    EXPECT_EQ(openFiles(), QStringList{made});

    bool cancel = true;
    frameDialogs().GetTemplate = [&](bool &cancelled) {
        cancelled = cancel;
        return QStringLiteral("/templates/plain.css");
    };
    commands->NewStyleSheetFromTemplate();
    EXPECT_EQ(frame->openDocuments().size(), 1);
    cancel = false;
    commands->NewStyleSheetFromTemplate();
    EXPECT_EQ(log.calls.last(), QStringLiteral("NewStyleSheetFromTemplate /templates/plain.css style_sheet_2.css"));
}

// PageSetup's only question is the printer's page setup dialog.
TEST_F(FrameCommandsTest, PageSetupAsksThePrinterDialog)
{
    commands->PageSetup();
    EXPECT_EQ(questions.asked, QStringList{QStringLiteral("page setup")});
}

} // namespace
