/*
 * Scans a page for tags and comments by jumping from one "<" to the next and handing each piece,
 * with its offsets, to a visitor; the text between pieces is never delivered. Tokenizer::run asks
 * markupAt what each "<" starts, and markupAt hands off to comment, bogusComment or tag. tag reads
 * the name, then the attributes through attributes(), then namespaces (XML only) and raw text, and
 * returns where scanning resumes, so a script's text is jumped over and its end tag is read next.
 * A visitor's false answer sets stopped, which run checks before each further "<". When read as
 * XML, scopes is pushed on each start tag and popped on each end or empty tag, so prefixes resolve
 * against the open elements.
 */
#include "shell/HtmlTokens.h"

#include <QRegularExpression>
#include <QHash>
#include <QStringList>

#include <cctype>
#include <vector>

namespace {
// HTML's blanks only (space, tab, LF, CR, FF): other Unicode spaces stay part of names and values.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Lowers A to Z only, as HTML folds names; any non-ASCII letter stays as written.
QString asciiLower(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

class Tokenizer
{
public:
    Tokenizer(QStringView text, const HtmlTokenVisitor &visit, MarkupReading reading)
        : t(text), visit(visit), xml(reading == MarkupReading::Xml)
    {
    }

    void run()
    {
        qsizetype i = 0;
        // Each step starts at the next "<"; a "<" that is the last character can start nothing, so
        // the loop ends there as well.
        while (i < t.size() && !stopped) {
            const qsizetype lt = t.indexOf(u'<', i);
            if (lt < 0 || lt + 1 >= t.size())
                break;
            i = markupAt(lt);
        }
    }

private:
    bool startsWith(qsizetype at, QLatin1String what) const
    {
        // Near the end of the page mid() gives fewer characters, so the compare fails instead of
        // reading past the end.
        return t.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
    }

    // Reads the markup that starts with the "<" at `lt`; gives where reading goes on.
    qsizetype markupAt(qsizetype lt)
    {
        // lt + 1 is in range because run() only calls this with a "<" that is not the last
        // character.
        const QChar next = t[lt + 1];
        if (next == u'!') {
            if (startsWith(lt, QLatin1String("<!--")))
                return comment(lt);
            // CDATA is a token of its own only in XML and is matched with case; in HTML
            // "<![CDATA[" falls to the bogus comment below and ends at its first ">".
            if (xml && t.mid(lt, 9) == QLatin1String("<![CDATA[")) {
                const qsizetype close = t.indexOf(QLatin1String("]]>"), lt + 9);
                return addComment(lt, close < 0 ? t.size() : close + 3);
            }
            // Searching for ">" from lt + 2 makes "<!>" a whole comment.
            return bogusComment(lt, lt + 2);
        }
        // From lt + 1, so "<?>" ends at its own ">".
        if (next == u'?')
            return bogusComment(lt, lt + 1);
        if (next == u'/') {
            // "</" at the very end of the page: nothing is delivered and scanning stops.
            if (lt + 2 >= t.size())
                return t.size();
            if (isAsciiLetter(t[lt + 2]))
                return tag(lt, HtmlToken::EndTag);
            if (t[lt + 2] == u'>')
                return lt + 3; // "</>" is nothing at all
            // For example "</ p>" or "</3>" is a comment through the next ">".
            return bogusComment(lt, lt + 2);
        }
        if (isAsciiLetter(next))
            return tag(lt, HtmlToken::StartTag);
        return lt + 1; // a "<" that starts no markup is text
    }

    // Comment-like tokens carry only offsets: start at the "<", end just after the closer or at
    // the page's end.
    qsizetype addComment(qsizetype start, qsizetype end)
    {
        HtmlToken token;
        token.kind = HtmlToken::Comment;
        token.start = start;
        token.end = end;
        deliver(token);
        return end;
    }

    // "<!--" through "-->" (or "--!>"); "<!-->" and "<!--->" end at once; without an end, the rest of the page.
    qsizetype comment(qsizetype lt)
    {
        const qsizetype body = lt + 4;
        // "<!-->": body is the ">", so the comment is five characters long.
        if (body < t.size() && t[body] == u'>')
            return addComment(lt, body + 1);
        if (body + 1 < t.size() && t[body] == u'-' && t[body + 1] == u'>')
            return addComment(lt, body + 2);
        // Looks for "--" followed by ">" or "!>"; a "--" followed by anything else is part of the
        // comment and the search goes on one character later.
        for (qsizetype i = body; i + 1 < t.size(); ++i) {
            if (t[i] != u'-' || t[i + 1] != u'-')
                continue;
            if (i + 2 < t.size() && t[i + 2] == u'>')
                return addComment(lt, i + 3);
            if (i + 3 < t.size() && t[i + 2] == u'!' && t[i + 3] == u'>')
                return addComment(lt, i + 4);
        }
        return addComment(lt, t.size());
    }

    // DOCTYPE, "<?...>", "<![...]>", "</ ...>": through the next ">".
    qsizetype bogusComment(qsizetype lt, qsizetype from)
    {
        const qsizetype close = t.indexOf(u'>', from);
        return addComment(lt, close < 0 ? t.size() : close + 1);
    }

    struct TagEnd {
        qsizetype end = -1; // just after ">", at the "<" that cut it short, or -1 at the end of the page
        bool cutShort = false;
    };

    // The attributes of a tag from `i` (just after its name) to its end. With `stopAtTag`, a "<" where an
    // attribute name would start ends the tag there.
    static bool hasAttribute(const HtmlToken &token, const QString &name)
    {
        for (const HtmlAttribute &a : token.attributes)
            if (a.name == name)
                return true;
        return false;
    }

    // Gives an empty TagEnd (end -1) when the page ends inside the tag, also inside an unclosed
    // quote; with a null token it only finds where the tag ends.
    TagEnd attributes(qsizetype i, HtmlToken *token, bool stopAtTag) const
    {
        const qsizetype n = t.size();
        while (true) {
            while (i < n && isBlank(t[i]))
                ++i;
            if (i >= n)
                return {};
            if (t[i] == u'>')
                return {i + 1, false};
            // A "/" not followed by ">" is skipped like a blank, so "<a / href=x>" still has href.
            if (t[i] == u'/') {
                if (i + 1 < n && t[i + 1] == u'>') {
                    if (token)
                        token->selfClosing = true;
                    return {i + 2, false};
                }
                ++i;
                continue;
            }
            // Only here, where a name would start, does "<" end the tag; a "<" inside a name or
            // value stays in it.
            if (stopAtTag && t[i] == u'<')
                return {i, true};
            // The name: a first "=" belongs to it.
            const qsizetype nameStart = i++;
            while (i < n && !isBlank(t[i]) && t[i] != u'/' && t[i] != u'>' && t[i] != u'=')
                ++i;
            HtmlAttribute attribute;
            attribute.name = asciiLower(t.mid(nameStart, i - nameStart));
            attribute.nameStart = nameStart;
            // Blanks may stand around "=": in "a = b" the value is b. With no "=" after the
            // blanks, i stays at the name's end and the attribute has no value (valueStart -1).
            qsizetype j = i;
            while (j < n && isBlank(t[j]))
                ++j;
            if (j < n && t[j] == u'=') {
                ++j;
                while (j < n && isBlank(t[j]))
                    ++j;
                // The page ends right after "=": the tag is cut off.
                if (j >= n)
                    return {};
                const QChar quote = t[j];
                if (quote == u'"' || quote == u'\'') {
                    const qsizetype close = t.indexOf(quote, j + 1);
                    // An unclosed quote would run to the page end, so the tag counts as cut off.
                    if (close < 0)
                        return {};
                    attribute.value = t.mid(j + 1, close - j - 1).toString();
                    attribute.valueStart = j;
                    attribute.valueEnd = close + 1;
                    i = close + 1;
                } else if (quote != u'>') {
                    qsizetype k = j;
                    while (k < n && !isBlank(t[k]) && t[k] != u'>')
                        ++k;
                    attribute.value = t.mid(j, k - j).toString();
                    attribute.valueStart = j;
                    attribute.valueEnd = k;
                    i = k;
                } else {
                    // "a=>" gives an empty value with no offsets; the ">" is read on the loop's
                    // next turn.
                    i = j;
                }
            }
            // A repeated name is still read, moving i past it, but only the first is kept.
            if (token && !hasAttribute(*token, attribute.name))
                token->attributes << attribute;
        }
    }

    qsizetype tag(qsizetype lt, HtmlToken::Kind kind)
    {
        HtmlToken token;
        token.kind = kind;
        token.start = lt;
        // Skips "<" or "</"; the name runs to a blank, "/" or ">", so a "<" inside it stays in the
        // name.
        qsizetype i = lt + (kind == HtmlToken::EndTag ? 2 : 1);
        const qsizetype nameStart = i;
        while (i < t.size() && !isBlank(t[i]) && t[i] != u'/' && t[i] != u'>')
            ++i;
        token.name = asciiLower(t.mid(nameStart, i - nameStart));
        const TagEnd end = attributes(i, &token, true);
        if (end.end < 0)
            return t.size(); // cut off by the end of the page: a browser drops it
        token.end = end.end;
        token.cutShort = end.cutShort;
        if (token.cutShort) {
            // The second pass, not stopped by "<", finds where a browser ends the tag: the next
            // ">" outside quotes, or the page end. A null token leaves the attributes of the first
            // pass as they are.
            const TagEnd browser = attributes(i, nullptr, false);
            token.swallowedUntil = browser.end < 0 ? t.size() : browser.end;
        }
        // Namespaces come first so that rawText sees a name whose XHTML prefix is already taken
        // off.
        if (xml)
            readNamespace(token);
        // Only start tags own text; an end tag such as "</script>" keeps contentEnd at -1.
        if (kind == HtmlToken::StartTag)
            rawText(token);
        // Delivered once its content range is known; if the visitor answers false, run() stops
        // before the next "<".
        deliver(token);
        // After raw text, its end tag is read as a tag of its own.
        return token.contentEnd >= 0 ? token.contentEnd : token.end;
    }

    // XML names: a start tag's xmlns attributes bind prefixes for it and what it holds; a prefix bound to the
    // XHTML namespace is taken off the name, any other stays in it.
    void readNamespace(HtmlToken &token)
    {
        static const QString xhtml = QStringLiteral("http://www.w3.org/1999/xhtml");
        if (token.kind == HtmlToken::StartTag) {
            // "xmlns:h" binds "h"; the value has its references replaced and outer blanks trimmed
            // before it is compared with the XHTML namespace.
            QHash<QString, QString> bindings;
            for (const HtmlAttribute &a : token.attributes)
                if (a.name.startsWith(QLatin1String("xmlns:")))
                    bindings.insert(a.name.mid(6), DecodeCharacterReferences(a.value).trimmed());
            // An empty element's bindings hold for its own name only: taken off again below.
            scopes.push_back(bindings);
        }
        const qsizetype colon = token.name.indexOf(u':');
        // colon > 0: a name starting with ":" has no prefix.
        if (colon > 0) {
            const QString prefix = token.name.left(colon);
            QString space;
            // The innermost binding wins: scopes are searched from the most recently opened
            // element outward.
            for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
                if (const auto found = scope->constFind(prefix); found != scope->cend()) {
                    space = *found;
                    break;
                }
            }
            // A prefix bound to nothing or to another namespace leaves the name whole, so
            // "svg:style" is not taken as style below.
            if (space == xhtml) {
                token.prefix = prefix;
                token.name = token.name.mid(colon + 1);
            }
        }
        // An end tag closes the element whose bindings it ends, and an empty element its own at once.
        if ((token.kind == HtmlToken::EndTag || token.selfClosing) && !scopes.empty())
            scopes.pop_back();
    }

    QString writtenName(const HtmlToken &token) const
    {
        return token.prefix.isEmpty() ? token.name : token.prefix + QLatin1Char(':') + token.name;
    }

    // XML text: what an element holds runs to its end tag; comments and CDATA sections hold none.
    void xmlElementText(HtmlToken &token) const
    {
        static const QStringList textElements = {QStringLiteral("style"), QStringLiteral("script"),
                                                 QStringLiteral("title"), QStringLiteral("textarea")};
        // An empty element such as "<style/>" holds no text.
        if (token.selfClosing || !textElements.contains(token.name))
            return;
        const QString name = writtenName(token);
        // On a comment or CDATA opening the search jumps to its closer, so an end tag inside it
        // does not count.
        for (qsizetype i = t.indexOf(u'<', token.end); i >= 0; i = t.indexOf(u'<', i + 1)) {
            QLatin1String close;
            if (t.mid(i, 4) == QLatin1String("<!--"))
                close = QLatin1String("-->");
            else if (t.mid(i, 9) == QLatin1String("<![CDATA["))
                close = QLatin1String("]]>");
            if (close.size() > 0) {
                const qsizetype end = t.indexOf(close, i + 4);
                // An unclosed comment or CDATA section leaves no end tag to find: the text runs to
                // the page end.
                if (end < 0)
                    break;
                i = end;
                continue;
            }
            // Matched by the written name, so "<h:style>" ends only at "</h:style".
            if (endTagAt(i, name)) {
                token.contentEnd = i;
                token.contentClosed = true;
                return;
            }
        }
        // No end tag: contentClosed stays false.
        token.contentEnd = t.size();
    }

    // An end tag of that name: "</name" followed by a blank, "/" or ">".
    bool endTagAt(qsizetype at, const QString &name) const
    {
        if (t[at] != u'<' || at + 1 >= t.size() || t[at + 1] != u'/')
            return false;
        return tagNameAt(at + 2, name);
    }

    // Case-blind; the name must be followed by a blank, "/" or ">", so "</scripts>" is not
    // "</script", and a name right at the page end does not count.
    bool tagNameAt(qsizetype at, const QString &name) const
    {
        if (t.mid(at, name.size()).compare(name, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype after = at + name.size();
        return after < t.size() && (isBlank(t[after]) || t[after] == u'/' || t[after] == u'>');
    }

    void rawText(HtmlToken &token) const
    {
        if (xml) {
            xmlElementText(token);
            return;
        }
        static const QStringList rawTextElements = {
            QStringLiteral("style"),    QStringLiteral("xmp"),     QStringLiteral("iframe"),
            QStringLiteral("noembed"),  QStringLiteral("noframes"), QStringLiteral("noscript"),
            QStringLiteral("title"),    QStringLiteral("textarea"),
        };
        // plaintext has no end tag: the rest of the page is its text, which also ends run()'s
        // loop.
        if (token.name == QLatin1String("plaintext")) {
            token.contentEnd = t.size();
            return;
        }
        if (token.name == QLatin1String("script")) {
            scriptText(token);
            return;
        }
        if (!rawTextElements.contains(token.name))
            return;
        // The first "</name" ends the text, whatever stands before it; a title's text holding
        // "</title" ends there.
        for (qsizetype i = t.indexOf(u'<', token.end); i >= 0; i = t.indexOf(u'<', i + 1)) {
            if (endTagAt(i, token.name)) {
                token.contentEnd = i;
                token.contentClosed = true;
                return;
            }
        }
        token.contentEnd = t.size();
    }

    // Script text ends at "</script", except inside "<!--" where a "<script" opens a part that a "</script"
    // only closes again, until "-->".
    void scriptText(HtmlToken &token) const
    {
        static const QString script = QStringLiteral("script");
        // Plain: "</script" ends the text. Escaped, after "<!--": "</script" still ends it and
        // "<script" goes deeper. DoubleEscaped: "</script" only goes back to Escaped. "-->"
        // returns either to Plain.
        enum { Plain, Escaped, DoubleEscaped } state = Plain;
        const qsizetype n = t.size();
        qsizetype i = token.end;
        while (i < n) {
            // Checked before the "<" test, since "-->" starts with a dash.
            if (state != Plain && t.mid(i, 3) == QLatin1String("-->")) {
                state = Plain;
                i += 3;
                continue;
            }
            if (t[i] != u'<') {
                ++i;
                continue;
            }
            if (endTagAt(i, script)) {
                if (state != DoubleEscaped) {
                    token.contentEnd = i;
                    token.contentClosed = true;
                    return;
                }
                state = Escaped;
                // Skips "</script" (8 characters) and stays inside the comment.
                i += 8;
                continue;
            }
            if (state == Plain && t.mid(i, 4) == QLatin1String("<!--")) {
                state = Escaped;
                i += 2; // its dashes may be the start of "-->" as well ("<!-->")
                continue;
            }
            // i + 1 skips the "<". Example: "<!-- <script> </script> -->" goes Escaped,
            // DoubleEscaped, Escaped, Plain, and the next "</script" ends the text.
            if (state == Escaped && tagNameAt(i + 1, script)) {
                state = DoubleEscaped;
                // Skips "<script" (7 characters).
                i += 7;
                continue;
            }
            ++i;
        }
        token.contentEnd = n;
    }

    void deliver(const HtmlToken &token)
    {
        if (!visit(token))
            stopped = true;
    }

    QStringView t;
    const HtmlTokenVisitor &visit;
    const bool xml;
    std::vector<QHash<QString, QString>> scopes; // read as XML: the prefixes each open element binds
    bool stopped = false;
};
} // namespace

// Names are stored in lower case, so a name asked for in upper case is never found; the pointer is
// into this token's list.
const HtmlAttribute *HtmlToken::attribute(QLatin1String attributeName) const
{
    for (const HtmlAttribute &a : attributes)
        if (a.name == attributeName)
            return &a;
    return nullptr;
}

QString HtmlToken::value(QLatin1String attributeName) const
{
    const HtmlAttribute *a = attribute(attributeName);
    // References are replaced on each call; the stored value stays as written.
    return a ? DecodeCharacterReferences(a->value) : QString();
}

QList<HtmlToken> TokenizeHtml(QStringView page, MarkupReading reading)
{
    QList<HtmlToken> tokens;
    // The visitor always answers true, so every token is kept.
    ForEachHtmlToken(
        page,
        [&](const HtmlToken &token) {
            tokens << token;
            return true;
        },
        reading);
    return tokens;
}

void ForEachHtmlToken(QStringView page, const HtmlTokenVisitor &visit, MarkupReading reading)
{
    Tokenizer(page, visit, reading).run();
}

namespace {
// The named references pages use in addresses and labels; a name not listed stays as written.
const QHash<QString, char32_t> &namedReferences()
{
    // Lookup is by exact name with case: "&AMP;" is not listed and stays as written.
    static const QHash<QString, char32_t> names = {
        {QStringLiteral("amp"), U'&'},    {QStringLiteral("lt"), U'<'},      {QStringLiteral("gt"), U'>'},
        {QStringLiteral("quot"), U'"'},   {QStringLiteral("apos"), U'\''},   {QStringLiteral("nbsp"), 0xA0},
        {QStringLiteral("period"), U'.'}, {QStringLiteral("sol"), U'/'},     {QStringLiteral("colon"), U':'},
        {QStringLiteral("num"), U'#'},    {QStringLiteral("quest"), U'?'},   {QStringLiteral("equals"), U'='},
        {QStringLiteral("percnt"), U'%'}, {QStringLiteral("lowbar"), U'_'},  {QStringLiteral("hyphen"), 0x2010},
        {QStringLiteral("dash"), 0x2010}, {QStringLiteral("tilde"), 0x2DC}, {QStringLiteral("copy"), 0xA9},
    };
    return names;
}

// The character a numeric reference stands for, as a browser replaces it.
char32_t numericReference(quint64 code)
{
    static const char16_t windows1252[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                             0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                             0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    // Zero, surrogates and anything past U+10FFFF become U+FFFD; the digit loop clamps at
    // 0x110000, so "&#99999999;" lands here too.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    // Codes 0x80 to 0x9F are looked up in the table, indexed from 0x80.
    if (code >= 0x80 && code <= 0x9F)
        return windows1252[code - 0x80];
    return char32_t(code);
}
} // namespace

QString DecodeCharacterReferences(const QString &value)
{
    if (!value.contains(u'&'))
        return value;
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A "&" that is the last character is copied as it is.
        if (value[i] != u'&' || i + 1 >= n) {
            out += value[i];
            continue;
        }
        qsizetype j = i + 1;
        if (value[j] == u'#') {
            ++j;
            const bool hex = j < n && (value[j] == u'x' || value[j] == u'X');
            if (hex)
                ++j;
            const qsizetype digitsStart = j;
            quint64 code = 0;
            // A non-ASCII character is tested as 'g', so only ASCII hex digits count.
            while (j < n && (hex ? isxdigit(value[j].unicode() < 0x80 ? value[j].toLatin1() : 'g')
                                 : (value[j] >= u'0' && value[j] <= u'9'))) {
                // Each digit is read in base 16, which gives a decimal digit its own value too;
                // the clamp keeps the number from overflowing. Example: "&#46;" gives 4 * 10 + 6 =
                // 46, a ".".
                code = qMin<quint64>(code * (hex ? 16 : 10) + QString(value[j]).toUInt(nullptr, 16), 0x110000);
                ++j;
            }
            // "&#" or "&#x" with no digits: the "&" is copied and the rest follows as text.
            if (j == digitsStart) {
                out += value[i];
                continue;
            }
            // The ";" is optional here; i = j - 1 so the loop's ++i resumes just after the
            // reference.
            if (j < n && value[j] == u';')
                ++j;
            const char32_t c = numericReference(code);
            out += QString::fromUcs4(&c, 1);
            i = j - 1;
            continue;
        }
        // A named reference in a value needs its ";" ("&amp" followed by a letter or "=" stays as written).
        while (j < n && j - i <= 32 && value[j].isLetterOrNumber() && value[j].unicode() < 0x80)
            ++j;
        // The candidate name is at most 32 ASCII letters or digits after the "&".
        const auto found = namedReferences().constFind(value.mid(i + 1, j - i - 1));
        if (j < n && value[j] == u';' && found != namedReferences().cend()) {
            const char32_t c = *found;
            out += QString::fromUcs4(&c, 1);
            i = j;
            continue;
        }
        // Unknown or without ";": only the "&" is copied here, and the name's characters follow on
        // the next turns.
        out += value[i];
    }
    return out;
}

bool HasHtmlWord(const QString &list, QLatin1String word)
{
    static const QRegularExpression blanks(QStringLiteral("[ \t\n\r\f]+"));
    // Splits on HTML blanks only; runs of them and leading or trailing blanks give no empty words.
    const QStringList words = list.split(blanks, Qt::SkipEmptyParts);
    for (const QString &w : words)
        if (w.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
