#include <gtest/gtest.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>
#include <QWebEngineView>

#include "../properties/ProgramFrameFixture.h"
#include "../preview/PageScript.h"
#include "RecordingPageView.h"
#include "model/PropertyCodes.h"
#include "platform/DockStudio.h"
#include "preview/WebBrowserControl.h"
#include "preview/BrowserSupport.h"
#include "shell/DataFolders.h"
#include "shell/SettingsStore.h"
#include "support/FeaturePagePalettes.h"
#include "support/fwCompatabilityBar.h"

namespace {

const QString kFixtures = QStringLiteral(QUENLITH_TEST_DATA "/warnings");

InfoBar::RowsOf fixtureRows(QStringList targets)
{
    return [targets](int code) {
        return BuildBrowserSupportRows(code, targets,
                                       [](const QString &target) { return ReadSupportWarnings(kFixtures, target); });
    };
}

QList<int> visibleSlots(const InfoBar &bar)
{
    QList<int> result;
    for (int i = 0; i < kSupportSlotCount; ++i)
        if (!bar.browserTitle(i)->parentWidget()->isHidden())
            result << i;
    return result;
}

// A fingerprint of every file below the installed help pages.
QByteArray helpFilesFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QDirIterator it(helpFilesFolder(), QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString &path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(path.toUtf8());
            hash.addData(file.readAll());
        }
    }
    return hash.result();
}

// The user's text sizes in a folder of the test's own (tests run side by side).
class OwnTextSizeFolder
{
public:
    OwnTextSizeFolder() { setUserTextSizeFolder(m_folder.path()); }
    ~OwnTextSizeFolder() { setUserTextSizeFolder(QString()); }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST(SupportWatcher, SlotsShowTheTargetsOfTheFeature)
{
    InfoBar bar;
    bar.resize(600, 200);
    bar.setRowsOf(fixtureRows(DefaultTargetBrowsers()));
    bar.show();

    bar.SetUpWarnings(PropertyNameToNumber(QStringLiteral("z-index")));
    EXPECT_EQ(visibleSlots(bar).size(), kSupportSlotCount) << "fifteen targets, fourteen slots";
    EXPECT_EQ(bar.browserTitle(3)->text(), u"?") << "Mozilla 1.0";
    EXPECT_EQ(bar.browserTitle(3)->toolTip(), u"Mozilla 1.0: supported");
    EXPECT_EQ(bar.browserTitle(9)->text(), u"o5");
    EXPECT_EQ(bar.shownSlots().at(9).icon, SupportIcon::Unknown) << "level 12";
    EXPECT_FALSE(bar.browserWarning(9)->pixmap().isNull());
    EXPECT_EQ(bar.browserWarning(9)->toolTip(), u"Opera 5: support unknown (level 12)");

    bar.SetUpWarnings(PropertyNameToNumber(QStringLiteral("color")));
    EXPECT_EQ(bar.CurrentFeature(), PropertyNameToNumber(QStringLiteral("color")));
    EXPECT_EQ(bar.shownSlots().at(7).icon, SupportIcon::Partly) << "Internet Explorer 6";
    EXPECT_EQ(bar.shownSlots().at(9).icon, SupportIcon::Supported) << "Opera 5";

    bar.setRowsOf(fixtureRows({QStringLiteral("Opera 5"), QStringLiteral("CSS1"), QStringLiteral("Netscape 4")}));
    bar.SetUpWarnings(11);
    EXPECT_EQ(visibleSlots(bar), (QList<int>{0, 1, 2})) << "the other eleven stay hidden";
    EXPECT_EQ(bar.shownSlots().at(0).icon, SupportIcon::NotSupported);

    bar.HideAllWarnings();
    EXPECT_TRUE(visibleSlots(bar).isEmpty());
}

TEST(SupportWatcher, ANarrowPaletteFlowsTheSlotsIntoRows)
{
    fwCompatabilityBar watcher;
    watcher.infoBar()->setRowsOf(fixtureRows(DefaultTargetBrowsers()));
    watcher.resize(1200, 200);
    watcher.show();
    watcher.SetUpWarnings(5);
    QTest::qWait(10);
    InfoBar &bar = *watcher.infoBar();
    auto top = [&](int slot) { return bar.browserTitle(slot)->parentWidget()->geometry().top(); };
    auto bottom = [&](int slot) { return bar.browserTitle(slot)->parentWidget()->geometry().bottom(); };
    EXPECT_EQ(top(0), top(13)) << "wide: one row";

    watcher.resize(160, 300);
    QTest::qWait(10);
    EXPECT_GT(top(13), top(0)) << "narrow: later slots move to rows below";
    for (int i = 0; i < kSupportSlotCount; ++i) {
        const QRect slot = bar.browserTitle(i)->parentWidget()->geometry();
        EXPECT_GE(slot.left(), 0) << i;
        EXPECT_LE(slot.right(), bar.browserTitle(i)->parentWidget()->parentWidget()->width()) << i;
    }
    EXPECT_GT(top(1), bottom(0) - bar.browserTitle(0)->height() - 1);
}

TEST(SupportWatcher, RegistersWhileItExists)
{
    {
        fwCompatabilityBar watcher;
        watcher.infoBar()->setRowsOf(fixtureRows({QStringLiteral("CSS2")}));
        EXPECT_EQ(supportWatcher(), &watcher);
        ShowSupportWarnings(PropertyNameToNumber(QStringLiteral("color")));
        EXPECT_EQ(watcher.infoBar()->CurrentFeature(), PropertyNameToNumber(QStringLiteral("color")));
        ShowSupportWarnings(kNoFeature);
        EXPECT_EQ(watcher.infoBar()->CurrentFeature(), PropertyNameToNumber(QStringLiteral("color")));
    }
    EXPECT_EQ(supportWatcher(), nullptr);
}

TEST(SupportWatcher, ShowsNewTargetsAtOnce)
{
    QTemporaryDir dir;
    setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
    {
        fwCompatabilityBar watcher;
        watcher.SetUpWarnings(PropertyNameToNumber(QStringLiteral("color")));
        EXPECT_EQ(watcher.infoBar()->shownSlots().size(), kSupportSlotCount);
        SaveTargetBrowsers({QStringLiteral("CSS1"), QStringLiteral("Opera 7")});
        ASSERT_EQ(watcher.infoBar()->shownSlots().size(), 2);
        EXPECT_EQ(watcher.infoBar()->browserTitle(1)->text(), u"o7");
        EXPECT_EQ(watcher.CurrentFeature(), PropertyNameToNumber(QStringLiteral("color")));
    }
    setSettingsFilePath(QString());
}

// ---- through the program as main() starts it -----------------------------------------------------

class SupportPalettesProgram : public ProgramFrameFixture
{
protected:
    QByteArray sheetText() const override
    {
        return "body {\n  color: #212529;\n}\n\np:first-line {\n  font-weight: bold;\n}\n";
    }


    QString caption(const char *dock) const
    {
        return frame->dsMain()->dockWindow(QString::fromLatin1(dock))->windowTitle();
    }
    RecordingPageView *viewOf(const char *form) const
    {
        auto *palette = qobject_cast<FeaturePagePalette *>(FindLoadedForm(QString::fromLatin1(form)));
        return palette ? dynamic_cast<RecordingPageView *>(palette->view()) : nullptr;
    }
    QString lastPage(const char *form) const
    {
        RecordingPageView *view = viewOf(form);
        return view && !view->navigations.isEmpty() ? QFileInfo(view->navigations.last()).fileName() : QString();
    }

    RecordingPageViews views;
    OwnTextSizeFolder textSizes;
};

TEST_F(SupportPalettesProgram, ThePalettesFollowTheCaretFromAPropertyToASelectorKind)
{
    ASSERT_NE(viewOf("frmInfo"), nullptr);
    EXPECT_EQ(caption("dwInfo"), u"Info: Contents");
    EXPECT_EQ(lastPage("frmInfo"), u"index.html");
    EXPECT_EQ(caption("dwCompatibility"), u"Compatibility: Contents");

    moveCaretTo(QStringLiteral("color"));
    EXPECT_EQ(caption("dwBrowserSupport"), u"Support Watcher: color");
    auto *watcher = qobject_cast<fwCompatabilityBar *>(FindLoadedForm(QStringLiteral("fwCompatabilityBar")));
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->infoBar()->shownSlots().size(), kSupportSlotCount);
    EXPECT_EQ(lastPage("frmInfo"), u"color.html");
    EXPECT_EQ(lastPage("frmCompatability"), u"color.html");
    EXPECT_EQ(caption("dwInfo"), u"Info: color");
    EXPECT_EQ(caption("dwCompatibility"), u"Compatibility: color");

    moveCaretTo(QStringLiteral("p:first-line"));
    EXPECT_EQ(caption("dwBrowserSupport"), u"Support Watcher: Typographical Selector");
    EXPECT_EQ(lastPage("frmInfo"), u"typographical_selector.html");
    EXPECT_EQ(lastPage("frmCompatability"), u"typographical_selector.html");
    EXPECT_EQ(caption("dwCompatibility"), u"Compatibility: Typographical Selector");

    // The Window menu's tools and the watcher's buttons open the watcher's feature.
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwInfo"), false);
    moveCaretTo(QStringLiteral("color"));
    EXPECT_EQ(lastPage("frmInfo"), u"typographical_selector.html") << "a closed palette does not follow";
    trigger("miWInfoFloater");
    EXPECT_TRUE(program->dsMain()->isDockWindowVisible(QStringLiteral("dwInfo")));
    EXPECT_EQ(lastPage("frmInfo"), u"color.html");
    watcher->infoBar()->toolbar()->findChild<QAction *>(QStringLiteral("Compatability"))->trigger();
    EXPECT_EQ(lastPage("frmCompatability"), u"color.html");

    // Contents goes back to the watcher's feature; the browser button opens the page shown.
    auto *info = qobject_cast<FeaturePagePalette *>(FindLoadedForm(QStringLiteral("frmInfo")));
    static_cast<frmInfo *>(info)->ShowInfo(QStringLiteral("0"));
    EXPECT_EQ(lastPage("frmInfo"), u"index.html");
    info->toolbar()->findChild<QAction *>(QStringLiteral("TOC"))->trigger();
    EXPECT_EQ(lastPage("frmInfo"), u"color.html");
    info->toolbar()->findChild<QAction *>(QStringLiteral("IE"))->trigger();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(QFileInfo(pages.last()).fileName(), u"color.html");
}

TEST_F(SupportPalettesProgram, ZoomIsTheUsersOwnAndOutlivesThePalette)
{
    const QByteArray installed = helpFilesFingerprint();
    auto *info = qobject_cast<FeaturePagePalette *>(FindLoadedForm(QStringLiteral("frmInfo")));
    ASSERT_NE(info, nullptr);
    RecordingPageView *view = viewOf("frmInfo");
    EXPECT_TRUE(view->overlay.isEmpty()) << "no size of the user's yet";
    QAction *zoomIn = info->toolbar()->findChild<QAction *>(QStringLiteral("ZoomIn"));
    QAction *zoomOut = info->toolbar()->findChild<QAction *>(QStringLiteral("ZoomOut"));
    ASSERT_NE(zoomIn, nullptr);
    EXPECT_EQ(zoomIn->toolTip(), u"Increase the text size");
    EXPECT_EQ(zoomOut->toolTip(), u"Decrease the text size");
    zoomIn->trigger();
    zoomIn->trigger();
    EXPECT_EQ(view->refreshes, 2);
    EXPECT_EQ(TextSizeOfSheet(view->overlay), u"1.2em");
    EXPECT_EQ(TextSizeOfSheet(InfoTextSizeSheet().text()), u"1.2em");
    EXPECT_FALSE(CompatibilityTextSizeSheet().hasUserCopy()) << "each set keeps its own size";

    // A new palette (as after a restart) lays the user's size over its pages at once.
    frmInfo again;
    auto *againView = dynamic_cast<RecordingPageView *>(again.view());
    ASSERT_NE(againView, nullptr);
    EXPECT_EQ(TextSizeOfSheet(againView->overlay), u"1.2em");
    again.ZoomOut();
    EXPECT_EQ(TextSizeOfSheet(againView->overlay), u"1.1em");

    // Down to the smallest size; a step beyond changes and reloads nothing.
    for (int i = 0; i < 5; ++i)
        zoomOut->trigger();
    EXPECT_EQ(TextSizeOfSheet(view->overlay), u".6em");
    const int refreshes = view->refreshes;
    zoomOut->trigger();
    EXPECT_EQ(view->refreshes, refreshes);
    EXPECT_EQ(helpFilesFingerprint(), installed) << "the installed pages and sheets are never written";
}

TEST_F(SupportPalettesProgram, TheBrowserGetsThePageAtTheUsersSize)
{
    auto *info = qobject_cast<FeaturePagePalette *>(FindLoadedForm(QStringLiteral("frmInfo")));
    ASSERT_NE(info, nullptr);
    QAction *browser = info->toolbar()->findChild<QAction *>(QStringLiteral("IE"));
    EXPECT_EQ(browser->toolTip(), u"Open this info in your default browser");
    moveCaretTo(QStringLiteral("color"));

    // The installed page as it stands while the user has not changed the size.
    browser->trigger();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(QFileInfo(pages.last()).fileName(), u"color.html");

    // Larger: the browser gets a copy of the page that lays the user's size over the installed one, and still
    // finds the page's pictures and links in its own folder.
    info->toolbar()->findChild<QAction *>(QStringLiteral("ZoomIn"))->trigger();
    browser->trigger();
    const QString copy = pages.last();
    EXPECT_NE(QFileInfo(copy).fileName(), u"color.html");
    const QString html = QString::fromUtf8(readFile(copy));
    EXPECT_TRUE(html.contains(QLatin1String("1.1em"))) << html.left(400).toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("<base"))) << html.left(400).toStdString();
    EXPECT_LT(html.indexOf(QLatin1String("1.1em")), html.indexOf(QLatin1String("</head"), 0, Qt::CaseInsensitive));
}

// ---- the real browser ---------------------------------------------------------------------------

namespace {

// The font size the page's body is drawn with, in pixels; 0 when the page gives no answer in time.
double bodyFontSize(QWebEngineView *view)
{
    return pagescript::run(view->page(), QStringLiteral("parseFloat(getComputedStyle(document.body).fontSize)"))
        .toDouble();
}

bool waitForLoad(WebBrowserControl *control)
{
    QSignalSpy loaded(control, &WebBrowserControl::documentComplete);
    return loaded.wait(20000) && loaded.last().at(0).toBool();
}

} // namespace

TEST(FeaturePagesInTheBrowser, TheUsersTextSizeIsLaidOverTheInstalledPages)
{
    OwnTextSizeFolder textSizes;
    const QByteArray installed = helpFilesFingerprint();
    {
        frmInfo info;
        info.resize(500, 400);
        info.show();
        auto *control = qobject_cast<WebBrowserControl *>(info.view()->widget());
        ASSERT_NE(control, nullptr);
        QWebEngineView *view = control->view();
        info.ShowInfo(QString::number(PropertyNameToNumber(QStringLiteral("color"))));
        ASSERT_TRUE(waitForLoad(control));
        EXPECT_TRUE(info.view()->LocationURL().endsWith(QStringLiteral("/Info/color.html")));
        const double before = bodyFontSize(view);
        ASSERT_GT(before, 0);

        info.ZoomIn();
        info.ZoomIn();
        ASSERT_TRUE(waitForLoad(control));
        (void)QTest::qWaitFor([&] { return bodyFontSize(view) > before; }, 30000);
        EXPECT_NEAR(bodyFontSize(view), before * 1.2, 0.6);
    }
    {
        // The next palette, as after a restart, shows the pages at the user's size.
        frmInfo again;
        again.resize(500, 400);
        again.show();
        auto *control = qobject_cast<WebBrowserControl *>(again.view()->widget());
        ASSERT_NE(control, nullptr);
        QWebEngineView *view = control->view();
        again.ShowInfo(QString::number(PropertyNameToNumber(QStringLiteral("color"))));
        ASSERT_TRUE(waitForLoad(control));
        (void)QTest::qWaitFor([&] { return bodyFontSize(view) > 0; }, 30000);
        EXPECT_EQ(TextSizeOfSheet(InfoTextSizeSheet().text()), u"1.2em");
        const double zoomed = bodyFontSize(view);
        again.ZoomOut();
        again.ZoomOut();
        ASSERT_TRUE(waitForLoad(control));
        (void)QTest::qWaitFor([&] { return bodyFontSize(view) < zoomed; }, 30000);
        EXPECT_NEAR(bodyFontSize(view), zoomed / 1.2, 0.6);
    }
    EXPECT_EQ(helpFilesFingerprint(), installed);
}
