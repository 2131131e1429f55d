#include <gtest/gtest.h>

#include "shell/Preferences.h"
#include "core/shell/ShellTestSupport.h"

using PreferencesTest = ShellTest;

namespace {
QString stored(const char *section, const char *key)
{
    return GetSetting(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<missing>"));
}
} // namespace

TEST_F(PreferencesTest, DefaultsOnAFirstRun)
{
    EXPECT_EQ(GetPreferredUnits(), QStringLiteral("em"));
    EXPECT_EQ(GetAutoSelectEditors(), 1);
    EXPECT_EQ(GetTextEditorFont(), QStringLiteral("Courier New"));
    EXPECT_TRUE(GetTypeAhead());
    EXPECT_FALSE(GetUseShorthands());
    EXPECT_FALSE(GetSetupWizardCompleted());
    EXPECT_TRUE(GetAskToMakeDefaultCSSEditor());
    EXPECT_EQ(GetStatementSeparator(), QStringLiteral("\n\n"));
    EXPECT_EQ(GetPropertySeparator(), QStringLiteral("\n"));
    EXPECT_EQ(GetSelectorDeclarationSeparator(), QStringLiteral(" "));
    EXPECT_EQ(GetFirstPropertySeparator(), QString());
    EXPECT_EQ(GetLastPropertySeparator(), QString());
    EXPECT_EQ(GetLastPreviewHTMLFile(), QString());
    // Reading writes nothing.
    EXPECT_EQ(stored("Editing", "PreferredUnits"), QStringLiteral("<missing>"));
}

TEST_F(PreferencesTest, StoredForms)
{
    SaveAutoSelectEditors(0);
    EXPECT_EQ(stored("Editors", "AutoSelectEditors"), QStringLiteral(" 0"));
    EXPECT_EQ(GetAutoSelectEditors(), 0);
    SaveAutoSelectEditors(1);
    EXPECT_EQ(stored("Editors", "AutoSelectEditors"), QStringLiteral(" 1"));
    EXPECT_EQ(GetAutoSelectEditors(), 1);
    SaveSetting(QStringLiteral("Editors"), QStringLiteral("AutoSelectEditors"), QStringLiteral("on"));
    EXPECT_EQ(GetAutoSelectEditors(), 0);

    SaveTypeAhead(false);
    EXPECT_EQ(stored("TextEditing", "TypeAhead"), QStringLiteral("False"));
    EXPECT_FALSE(GetTypeAhead());
    SaveUseShorthands(true);
    EXPECT_TRUE(GetUseShorthands());
    SaveAskToMakeDefaultCSSEditor(false);
    EXPECT_FALSE(GetAskToMakeDefaultCSSEditor());

    SaveSetting(QStringLiteral("Options"), QStringLiteral("SetupWizardCompleted"), QStringLiteral("true"));
    EXPECT_FALSE(GetSetupWizardCompleted()) << "lower-case true is not completed";
    SaveSetupWizardCompleted(true);
    EXPECT_TRUE(GetSetupWizardCompleted());

    SavePreferredUnits(QStringLiteral("px"));
    EXPECT_EQ(GetPreferredUnits(), QStringLiteral("px"));
    SavePreferredUnits(QString());
    EXPECT_EQ(GetPreferredUnits(), QString()) << "a stored empty text is not the default";
}

TEST_F(PreferencesTest, SeparatorsWhoseEmptyTextMeansTheDefault)
{
    const struct {
        void (*save)(const QString &);
        QString (*get)();
        const char *defaultWhenEmpty; // nullptr: empty stays empty
    } separators[] = {
        {SaveStatementSeparator, GetStatementSeparator, "\n\n"},
        {SavePropertySeparator, GetPropertySeparator, "\n"},
        {SaveSelectorDeclarationSeparator, GetSelectorDeclarationSeparator, " "},
        {SaveFirstPropertySeparator, GetFirstPropertySeparator, nullptr},
        {SaveLastPropertySeparator, GetLastPropertySeparator, nullptr},
    };
    for (const auto &s : separators) {
        s.save(QStringLiteral("\r\n\t^^^"));
        EXPECT_EQ(s.get(), QStringLiteral("\r\n\t^^^")) << "stored separators are used as stored";
        s.save(QString());
        EXPECT_EQ(s.get(), s.defaultWhenEmpty ? QString::fromLatin1(s.defaultWhenEmpty) : QString());
    }
}

TEST_F(PreferencesTest, PreviewPageList)
{
    const QString def = GetDefaultPreviewFile();
    EXPECT_TRUE(def.endsWith(QStringLiteral("/Help_Files/Preview/default.html")));
    EXPECT_EQ(GetAllPreviewFiles(), QStringList{def});

    AddPreviewFile(def);
    EXPECT_EQ(stored("Preview", "AllPreviewFiles"), QStringLiteral("<missing>")) << "the default is never added";

    const QString a = path(QStringLiteral("a b.html"));
    AddPreviewFile(a);
    EXPECT_EQ(stored("Preview", "AllPreviewFiles"), def + QStringLiteral("^^^") + a);
    AddPreviewFile(a);
    EXPECT_EQ(GetAllPreviewFiles(), (QStringList{def, a})) << "no duplicate";

    const QString b = path(QStringLiteral("B.html"));
    AddPreviewFile(b);
    RemovePreviewFile(path(QStringLiteral("b.html"))); // comparison is exact
    EXPECT_EQ(GetAllPreviewFiles(), (QStringList{def, a, b}));
    RemovePreviewFile(a);
    EXPECT_EQ(GetAllPreviewFiles(), (QStringList{def, b}));
}

TEST_F(PreferencesTest, CurrentPreviewPage)
{
    const QString page = writeFile(QStringLiteral("page.html"), "<html></html>");
    EXPECT_EQ(GetPreviewFile(), GetDefaultPreviewFile());
    SavePreviewFile(page);
    EXPECT_EQ(GetPreviewFile(), page);

    const QString other = writeFile(QStringLiteral("other.html"), "<html></html>");
    AddPreviewFile(page);
    AddPreviewFile(other);
    RemovePreviewFile(other);
    EXPECT_EQ(GetPreviewFile(), page) << "removing another page keeps the current one";
    RemovePreviewFile(page);
    EXPECT_EQ(stored("Preview", "PreviewFile"), QString());
    EXPECT_EQ(GetPreviewFile(), GetDefaultPreviewFile());

    SavePreviewFile(path(QStringLiteral("gone.html")));
    EXPECT_EQ(GetPreviewFile(), GetDefaultPreviewFile()) << "a stale page falls back to the default";
    SavePreviewFile(dir.path());
    EXPECT_EQ(GetPreviewFile(), GetDefaultPreviewFile()) << "a folder is no page";
}
