#include <gtest/gtest.h>

#include "shell/WindowCaptions.h"

namespace {

TEST(WindowCaptions, SameNamesAreToldApartByAsFewFoldersAsDo)
{
    struct Row {
        const char *name;
        QList<WindowName> windows;
        QStringList expected;
    };
    const Row rows[] = {
        {"different names stay bare",
         {{"a.css", "/x/a.css"}, {"b.css", "/x/b.css"}, {"style_sheet_1.css", ""}},
         {"a.css", "b.css", "style_sheet_1.css"}},
        {"one folder tells them apart",
         {{"same.css", "/w/a/same.css"}, {"same.css", "/w/b/same.css"}, {"other.css", "/w/a/other.css"}},
         {"same.css \u2014 a", "same.css \u2014 b", "other.css"}},
        {"alike folders need the one above",
         {{"same.css", "/p/x/css/same.css"}, {"same.css", "/q/x/css/same.css"}, {"same.css", "/r/same.css"}},
         {"same.css \u2014 p/x/css", "same.css \u2014 q/x/css", "same.css \u2014 r"}},
        {"a window without a file keeps its name", {{"a.css", ""}, {"a.css", "/d/a.css"}}, {"a.css", "a.css \u2014 d"}},
        {"a file at the root has no folder to show", {{"a.css", "/a.css"}, {"a.css", "/d/a.css"}}, {"a.css", "a.css \u2014 d"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DistinctWindowCaptions(row.windows), row.expected);
    }
}

TEST(WindowCaptions, ALongNameLosesItsMiddleAndKeepsBothEnds)
{
    const QString name = QStringLiteral("a").repeated(120) + QStringLiteral("z.css");
    const QString cut = ElideMiddle(name, 60);
    EXPECT_EQ(cut.size(), 60);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("aaaa")));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("z.css")));
    EXPECT_TRUE(cut.contains(QChar(0x2026)));
    EXPECT_EQ(ElideMiddle(QStringLiteral("short.css"), 60), QStringLiteral("short.css"));
    // A character outside the basic plane is never cut in half.
    const QString wide = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(40) + QStringLiteral(".css");
    const QString wideCut = ElideMiddle(wide, 21);
    EXPECT_LE(wideCut.size(), 21);
    EXPECT_TRUE(wideCut.endsWith(QStringLiteral(".css")));
    for (qsizetype i = 0; i < wideCut.size(); ++i) {
        if (wideCut[i].isHighSurrogate())
            EXPECT_TRUE(i + 1 < wideCut.size() && wideCut[i + 1].isLowSurrogate()) << i;
        if (wideCut[i].isLowSurrogate())
            EXPECT_TRUE(i > 0 && wideCut[i - 1].isHighSurrogate()) << i;
    }
}

} // namespace
