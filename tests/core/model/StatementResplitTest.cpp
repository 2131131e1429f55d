// Splitting again after an edit reuses the statements away from the edit; whatever it reuses, the list must be
// exactly the one a split of the whole new text gives, items, offsets, blocks and copies included.
#include <gtest/gtest.h>

#include "FixtureSheets.h"

#include "model/StatementList.h"
#include "model/qnStyleSheet.h"

#include <random>

namespace {

QString describeDifference(const StatementList &got, const StatementList &want)
{
    const qsizetype n = std::min(got.count(), want.count());
    for (qsizetype i = 0; i < n; ++i) {
        const StatementList::Item &a = got.item(i);
        const StatementList::Item &b = want.item(i);
        if (!(a == b)) {
            return QStringLiteral("item %1 differs: got [%2,%3) parent %4 settled %5, want [%6,%7) parent %8 settled %9")
                .arg(i)
                .arg(a.start)
                .arg(a.end)
                .arg(a.parent)
                .arg(a.settled)
                .arg(b.start)
                .arg(b.end)
                .arg(b.parent)
                .arg(b.settled);
        }
    }
    return QStringLiteral("%1 items, want %2").arg(got.count()).arg(want.count());
}

// Replaces [from, from + removed) of `before` by `inserted` and checks both ways of splitting again (with the
// edit given, and with the edit found by comparing the texts) against a whole split of the new text.
QString resplitAgrees(const QString &before, qsizetype from, qsizetype removed, const QString &inserted)
{
    const StatementList previous = StatementList::split(before);
    const QString after = QString(before).replace(from, removed, inserted);
    const StatementList whole = StatementList::split(after);
    const StatementList given = StatementList::resplit(previous, after, from, removed, inserted.size());
    if (!(given == whole))
        return QStringLiteral("given edit: ") + describeDifference(given, whole);
    const StatementList found = StatementList::resplit(previous, after);
    if (!(found == whole))
        return QStringLiteral("found edit: ") + describeDifference(found, whole);
    return QString();
}

struct EditCase {
    const char *name;
    const char *before;
    qsizetype from;
    qsizetype removed;
    const char *inserted;
};

// Edits whose effect reaches past the statement they are made in, or back into the one before it.
const EditCase kEdits[] = {
    {"a rule closed in the middle", "a{b:c} d{e:f} g{h:i}", 9, 0, "}"},
    {"a rule's brace removed joins the next", "a{b:c} d{e:f} g{h:i}", 13, 1, ""},
    {"whitespace after a terminator", "a{b:c} d{e:f}", 7, 0, "  \n"},
    {"whitespace at the very start", "a{b:c} d{e:f}", 0, 0, "\n "},
    {"a comment opened swallows statements", "a{b:c} d{e:f} /* x */ g{h:i}", 7, 0, "/*"},
    {"a comment's end removed", "/* x */ a{b:c} d{e:f} /* y */ g{}", 5, 2, ""},
    {"comments sharing their slash", "/* a */ p{}", 7, 1, "/* b *"},
    {"a markup comment marker made of two", "p{} <!--x--> q{}", 8, 1, ""},
    {"a marker cut from before its statement", "p{} <!-- q{}", 8, 0, ">"},
    {"an import without its semicolon", "@import url(a.css); p{a:b; c:d} q{}", 18, 1, ""},
    {"@media written into a comment", "/* x */ p{a:b} q{c:d} r{}", 3, 0, "@media"},
    {"@media in a comment removed", "/* @media */ p{a:b} q{c:d} r{}", 3, 6, ""},
    {"a block's header changed", "@media print { p{a:b} } q{} r{}", 1, 5, "supports"},
    {"a block's closing brace removed", "@media print { p{a:b} } q{} @media s { r{} } t{}", 22, 1, ""},
    {"a rule inside a nested block", "@media x { @supports y { a{b:c} } d{e:f} } g{}", 28, 1, "zz"},
    {"a block at-rule's semicolon", "@layer a, b; p{} q{}", 11, 1, ""},
    {"an escaped content string closed later", "a:before{content:\"\\f000\"}b{c:d}e{f:g}", 24, 1, ""},
    {"an escaped string opened", "a{b:c} d{e:f} g{h:i}", 9, 0, "\"\\"},
    {"text appended after an open rule", "a{b:c} d{e:f", 12, 0, "} g{}"},
    {"the whole text replaced", "a{b:c}", 0, 6, "@media x { y{} }"},
    {"everything removed", "a{b:c} d{}", 0, 10, ""},
    {"into an empty text", "", 0, 0, "a{b:c} d{}"},
};

TEST(StatementResplit, EditsThatReachOtherStatementsGiveTheWholeSplit)
{
    for (const EditCase &c : kEdits) {
        const QString before = QString::fromUtf8(c.before);
        EXPECT_EQ(resplitAgrees(before, c.from, c.removed, QString::fromUtf8(c.inserted)), QString()) << c.name;
    }
}

// Pieces that switch the splitter's modes on and off, and plain text between them.
const char *const kPieces[] = {
    "{", "}", ";", "/*", "*/", "\"", "\"\\", "\\", "'", "@media ", "@MEDIA print", "@import ", "@supports (x:y)",
    "@keyframes k", "@layer a, b;", "@charset \"x\";", "@-webkit-keyframes s", "<!--", "-->", "-", "<", "!", " ",
    "\n", "\r\n", "\t", "a", "p ", "color:red", "content:\"\\f000\"", "url(\"a/{\")", "x", "*", "/", "@", "@font-face",
};

QString randomPiecesText(std::mt19937 &random, int pieces)
{
    std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += QString::fromUtf8(kPieces[pick(random)]);
    return text;
}

// One random edit: mostly a few pieces or a stretch of the text itself put in place of a short stretch.
void randomEdit(std::mt19937 &random, const QString &text, qsizetype *from, qsizetype *removed, QString *inserted)
{
    std::uniform_int_distribution<qsizetype> at(0, text.size());
    *from = at(random);
    const qsizetype room = text.size() - *from;
    std::uniform_int_distribution<int> kind(0, 9);
    const int k = kind(random);
    *removed = std::min<qsizetype>(room, k < 3 ? 0 : std::uniform_int_distribution<qsizetype>(0, k < 9 ? 8 : 200)(random));
    if (k == 8 && !text.isEmpty()) {
        const qsizetype a = std::uniform_int_distribution<qsizetype>(0, text.size() - 1)(random);
        *inserted = text.mid(a, std::uniform_int_distribution<qsizetype>(1, 120)(random));
    } else {
        *inserted = k == 3 ? QString() : randomPiecesText(random, std::uniform_int_distribution<int>(1, 4)(random));
    }
}

// A chain of edits, each split again from the list before it, as a window does while it is edited.
void checkEditChain(QString text, unsigned seed, int edits)
{
    std::mt19937 random(seed);
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    StatementList list = StatementList::split(text);
    for (int e = 0; e < edits; ++e) {
        qsizetype from = 0, removed = 0;
        QString inserted;
        randomEdit(random, text, &from, &removed, &inserted);
        const QString before = text;
        text.replace(from, removed, inserted);
        list = StatementList::resplit(std::move(list), text, from, removed, inserted.size());
        const StatementList whole = StatementList::split(text);
        ASSERT_TRUE(list == whole) << "seed " << seed << ", edit " << e << " at " << from << " removing " << removed
                                   << " inserting \"" << inserted.toStdString() << "\": "
                                   << describeDifference(list, whole).toStdString() << "\nbefore: \""
                                   << before.toStdString() << "\"";
        // The sheet finds the edit itself.
        if (!text.isEmpty()) {
            sheet.CacheStatements(text);
            ASSERT_TRUE(sheet.statements() == whole) << "seed " << seed << ", edit " << e;
        }
    }
}

TEST(StatementResplit, RandomEditsOfFixtureSheetsGiveTheWholeSplit)
{
    unsigned seed = 1;
    for (const QString &sheet : fixtureSheets()) {
        checkEditChain(sheet, seed++, 300);
        QString crlf = sheet;
        crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        checkEditChain(crlf, seed++, 100);
    }
}

TEST(StatementResplit, RandomEditsOfGeneratedTextGiveTheWholeSplit)
{
    for (unsigned seed = 100; seed < 400; ++seed) {
        std::mt19937 random(seed);
        checkEditChain(randomPiecesText(random, 60), seed, 40);
    }
}

} // namespace
