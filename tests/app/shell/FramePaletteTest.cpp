// The frame's calls into its palettes, with recording palettes plugged in where the real ones will be.

#include "FrameFixture.h"

#include "shell/ObjectLookup.h"
#include "shell/PaletteInterfaces.h"

namespace {

// Every call any palette receives, in order.
QStringList &calls()
{
    // The log is a function-local static, so it outlives each test; the fixture's SetUp clears it,
    // and tests clear it again just before the calls they check.
    static QStringList log;
    return log;
}

// Each recording palette writes the method name and its argument into the shared log, so a test
// can compare the whole ordered sequence of palette calls with one list.
class RecordingProperties : public QWidget, public PropertiesPalette
{
public:
    using QWidget::QWidget;
    void OpenPropertyEditor(const QString &name) override { calls() << "OpenPropertyEditor " + name; }
    void RefreshCurrentEditor() override { calls() << "RefreshCurrentEditor"; }
    void SetAutoSelectEditors(bool on) override { calls() << QString("SetAutoSelectEditors %1").arg(on); }
};

// The watcher's two calls carry a "watcher" prefix so they cannot be confused with the ShowInfo
// and ShowCompatabilityInfo entries of the info and compatibility palettes.
class RecordingWatcher : public QWidget, public SupportWatcherPalette
{
public:
    using QWidget::QWidget;
    void SetUpWarnings(int code) override { calls() << QString("SetUpWarnings %1").arg(code); }
    void ShowInfo() override { calls() << "watcher ShowInfo"; }
    void ShowCompatabilityInfo() override { calls() << "watcher ShowCompatabilityInfo"; }
};

class RecordingCompatibility : public QWidget, public CompatibilityPalette
{
public:
    using QWidget::QWidget;
    void ShowCompatabilityInfo(int code) override { calls() << QString("ShowCompatabilityInfo %1").arg(code); }
};

class RecordingInfo : public QWidget, public InfoPalette
{
public:
    using QWidget::QWidget;
    void ShowInfo(const QString &code) override { calls() << "ShowInfo " + code; }
};

class RecordingPreview : public QWidget, public PreviewPalette
{
public:
    using QWidget::QWidget;
    void ShowPreview(const QString &page) override { calls() << "ShowPreview " + page; }
};

// Registers a factory under each palette's form name, so that when the frame builds the palette
// for that form it gets the recording class instead.
class FramePalettes : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Without this clear, entries from the previous test would remain in the static log.
        calls().clear();
        frame->setPaletteFactory("qnPropertiesEditor", [](QWidget *p) { return new RecordingProperties(p); });
        frame->setPaletteFactory("fwCompatabilityBar", [](QWidget *p) { return new RecordingWatcher(p); });
        frame->setPaletteFactory("frmCompatability", [](QWidget *p) { return new RecordingCompatibility(p); });
        frame->setPaletteFactory("frmInfo", [](QWidget *p) { return new RecordingInfo(p); });
        frame->setPaletteFactory("frmPreview", [](QWidget *p) { return new RecordingPreview(p); });
        // A fixed preview page makes the ShowPreview entry predictable.
        frame->setPreviewPageMaker([] { return QStringLiteral("/tmp/qnTemp1.html"); });
    }
};

} // namespace

TEST_F(FramePalettes, EachPaletteGetsItsFirstCallAsItIsAttached)
{
    frame->OpenPalettes();
    // The list is in the order the frame attaches the palettes. The properties palette logs
    // nothing when it is attached, so the last check only asserts that the recording class was
    // built.
    EXPECT_EQ(calls(), (QStringList{"SetUpWarnings 5", "ShowCompatabilityInfo 0", "ShowInfo 0",
                                    "ShowPreview /tmp/qnTemp1.html"}));
    EXPECT_NE(dynamic_cast<RecordingProperties *>(frame->GetFloatingWindow("dwPropertiesEditor")), nullptr);
}

TEST_F(FramePalettes, AHiddenPreviewShowsNoPageAtStartUp)
{
    // Hiding the docks before opening makes the preview start hidden, and a hidden preview is
    // given no start-up page.
    frame->HidePalettes();
    frame->OpenPalettes();
    EXPECT_FALSE(calls().join('|').contains("ShowPreview"));
}

TEST_F(FramePalettes, ShowPalettesRedrawsThePropertiesEditorAtItsNewSize)
{
    frame->OpenPalettes();
    // Drops the calls made while attaching, so only the calls made by ShowPalettes itself are
    // compared.
    calls().clear();
    frame->ShowPalettes();
    EXPECT_EQ(calls(), QStringList{"RefreshCurrentEditor"});
}

TEST_F(FramePalettes, OpenPropertyEditorOpensTheEditorWithoutShowingThePalette)
{
    frame->OpenPalettes();
    // Kept so the last check can show that OpenPropertyEditor reuses the attached palette rather
    // than building another one.
    QWidget *palette = frame->GetFloatingWindow("dwPropertiesEditor");
    frame->HidePalettes();
    calls().clear();
    frame->OpenPropertyEditor("Border Editor");
    EXPECT_EQ(calls(), QStringList{"OpenPropertyEditor Border Editor"});
    EXPECT_FALSE(frame->dsMain()->isDockWindowVisible("dwPropertiesEditor"));
    EXPECT_EQ(frame->GetFloatingWindow("dwPropertiesEditor"), palette) << "no second palette";
}

// No OpenPalettes call here: the palette is built on demand. Its constructor logs nothing, so the
// open is the only entry.
TEST_F(FramePalettes, OpenPropertyEditorLoadsAMissingPropertiesPalette)
{
    frame->OpenPropertyEditor("margin");
    EXPECT_EQ(calls(), QStringList{"OpenPropertyEditor margin"});
}

TEST_F(FramePalettes, FeaturePagesReachTheInfoAndCompatibilityPalettes)
{
    frame->OpenPalettes();
    frame->HidePalettes();
    calls().clear();
    // These fixture helpers pass a number that reaches the info palette as text and the
    // compatibility palette as an int.
    ShowInfoFor(1004);
    ShowCompatibilityInfoFor(7);
    frame->ShowCurrentInfo();
    frame->ShowCurrentCompatabilityInfo();
    EXPECT_EQ(calls(), (QStringList{"ShowInfo 1004", "ShowCompatabilityInfo 7", "watcher ShowInfo",
                                    "watcher ShowCompatabilityInfo"}));
    // The docks were hidden just before, so these calls must also bring the info and compatibility
    // docks back into view.
    EXPECT_TRUE(frame->dsMain()->isDockWindowVisible("dwInfo"));
    EXPECT_TRUE(frame->dsMain()->isDockWindowVisible("dwCompatibility"));
}

TEST_F(FramePalettes, TheStoredSmartEditorsSettingReachesThePropertiesPalette)
{
    frame->OpenPalettes();
    struct Row {
        const char *stored;
        bool expected;
    };
    // The rows share one stored setting and run in order. The null row runs first, before anything
    // is saved, and expects on, so a missing setting counts as on. Each later row overwrites the
    // stored value: " 1" and "-1" read as on, while " 0" and "abc" read as off.
    const Row rows[] = {{nullptr, true}, {" 1", true}, {" 0", false}, {"abc", false}, {"-1", true}};
    for (const Row &row : rows) {
        if (row.stored)
            SaveSetting("Editors", "AutoSelectEditors", row.stored);
        calls().clear();
        frame->SetUpAutoSelectEditors();
        EXPECT_EQ(calls(), QStringList{QString("SetAutoSelectEditors %1").arg(row.expected)})
            << (row.stored ? row.stored : "(not stored)");
    }
}

// Uses the plain fixture: no recording factories are installed and OpenPalettes is never called,
// so each forwarder must cope with a missing palette, and no properties palette may appear.
TEST_F(FrameFixture, PaletteCallsWithoutPalettesDoNothing)
{
    // Before the palettes exist every forwarder is a quiet no-op.
    frame->ShowCurrentInfo();
    frame->ShowCurrentCompatabilityInfo();
    frame->SetUpAutoSelectEditors();
    frame->ShowPalettes();
    EXPECT_EQ(frame->GetFloatingWindow("dwPropertiesEditor"), nullptr);
}
