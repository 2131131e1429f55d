// The support watcher and the info palettes name the statement at the caret as what it is: an at-rule or a
// keyframe step is no selector, whatever blanks or commas its head holds.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "../properties/ProgramFrameFixture.h"
#include "RecordingPageView.h"
#include "platform/DockStudio.h"
#include "support/FeaturePagePalettes.h"

namespace {

class AtRuleTitles : public ProgramFrameFixture
{
protected:
    QByteArray sheetText() const override
    {
        return "@charset \"utf-8\";\n"
               "@layer a, b;\n"
               "@font-face {\n  font-family: \"Lato\";\n}\n"
               "@layer base {\n  p { margin: 0; }\n}\n"
               "@keyframes spin {\n  from { opacity: 0; }\n  to { opacity: 1; }\n}\n"
               "@supports (display: grid) {\n  .grid { display: grid; }\n}\n"
               "h1 + p { margin: 0; }\n";
    }
    QString caption(const char *dock) const
    {
        return frame->dsMain()->dockWindow(QString::fromLatin1(dock))->windowTitle();
    }
    QString lastPage(const char *form) const
    {
        auto *palette = qobject_cast<FeaturePagePalette *>(FindLoadedForm(QString::fromLatin1(form)));
        auto *view = palette ? dynamic_cast<RecordingPageView *>(palette->view()) : nullptr;
        return view && !view->navigations.isEmpty() ? QFileInfo(view->navigations.last()).fileName() : QString();
    }

    RecordingPageViews views;
};

} // namespace

TEST_F(AtRuleTitles, TheStatementAtTheCaretIsNamedAsWhatItIs)
{
    const struct {
        const char *caretBefore;   // the caret goes just before this text, in the statement's head
        const char *title;
        const char *page;
    } cases[] = {
        // each at-rule kind and keyframe step has a page of its own, in both palettes
        {"charset", "@charset Rule", "@charset.html"},
        {"a, b;", "@layer Rule", "@layer.html"},
        {"font-face", "@font-face Rule", "@font-face.html"},
        {"h1 + p", "Adjacent Sibling Selector", "adjacent_sibling_selector.html"},
        {"base {", "@layer Rule", "@layer.html"},
        {"from {", "Keyframe Selector", "keyframe_selector.html"},
        {"spin", "@keyframes Rule", "@keyframes.html"},
        {"(display: grid)", "@supports Rule", "@supports.html"},
        {".grid", "Class Selector", "class_selector.html"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caretBefore);
        moveCaretTo(QString::fromUtf8(c.caretBefore));
        EXPECT_EQ(caption("dwBrowserSupport").toStdString(), std::string("Support Watcher: ") + c.title);
        EXPECT_EQ(caption("dwInfo").toStdString(), std::string("Info: ") + c.title);
        EXPECT_EQ(caption("dwCompatibility").toStdString(), std::string("Compatibility: ") + c.title);
        EXPECT_EQ(lastPage("frmInfo").toStdString(), c.page);
        EXPECT_EQ(lastPage("frmCompatability").toStdString(), c.page);
    }
}
