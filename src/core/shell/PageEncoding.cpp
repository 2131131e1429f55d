#include "shell/PageEncoding.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <vector>

#include "shell/HtmlTokens.h"

namespace {
// Browsers look for the declaration in this much of the page.
constexpr qsizetype kPrescanBytes = 1024;

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// The encodings browsers know by label: the name messages give, the converter that reads and writes it (none
// for the two the program writes itself), and its labels.
struct KnownEncoding {
    const char *name;
    const char *converter;
    TextEncoding encoding;
    std::vector<const char *> labels;
};

const std::vector<KnownEncoding> &knownEncodings()
{
    static const std::vector<KnownEncoding> table = {
        // Bytes cannot be UTF-16: a page or a sheet read from bytes that says so is read as UTF-8.
        {"UTF-8", "", TextEncoding::Utf8,
         {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8", "unicodefffe",
          "utf-16be", "csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le"}},
        {"Windows-1252", "", TextEncoding::Windows1252,
         {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100",
          "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252",
          "x-cp1252", "x-user-defined"}},
        {"IBM866", "IBM866", TextEncoding::Utf8, {"866", "cp866", "csibm866", "ibm866"}},
        {"ISO-8859-2", "ISO-8859-2", TextEncoding::Utf8,
         {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2", "iso_8859-2:1987", "l2",
          "latin2"}},
        {"ISO-8859-3", "ISO-8859-3", TextEncoding::Utf8,
         {"csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3", "iso_8859-3:1988", "l3",
          "latin3"}},
        {"ISO-8859-4", "ISO-8859-4", TextEncoding::Utf8,
         {"csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4", "iso_8859-4:1988", "l4",
          "latin4"}},
        {"ISO-8859-5", "ISO-8859-5", TextEncoding::Utf8,
         {"csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5", "iso88595", "iso_8859-5",
          "iso_8859-5:1988"}},
        {"ISO-8859-6", "ISO-8859-6", TextEncoding::Utf8,
         {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114", "iso-8859-6",
          "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596", "iso_8859-6", "iso_8859-6:1987"}},
        {"ISO-8859-7", "ISO-8859-7", TextEncoding::Utf8,
         {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7", "iso-ir-126", "iso8859-7",
          "iso88597", "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek"}},
        {"ISO-8859-8", "ISO-8859-8", TextEncoding::Utf8,
         {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8", "iso-8859-8-e", "iso-ir-138", "iso8859-8",
          "iso88598", "iso_8859-8", "iso_8859-8:1988", "visual"}},
        {"ISO-8859-8-I", "ISO-8859-8", TextEncoding::Utf8, {"csiso88598i", "iso-8859-8-i", "logical"}},
        {"ISO-8859-10", "ISO-8859-10", TextEncoding::Utf8,
         {"csisolatin6", "iso-8859-10", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"}},
        {"ISO-8859-13", "ISO-8859-13", TextEncoding::Utf8, {"iso-8859-13", "iso8859-13", "iso885913"}},
        {"ISO-8859-14", "ISO-8859-14", TextEncoding::Utf8, {"iso-8859-14", "iso8859-14", "iso885914"}},
        {"ISO-8859-15", "ISO-8859-15", TextEncoding::Utf8,
         {"csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "l9"}},
        {"ISO-8859-16", "ISO-8859-16", TextEncoding::Utf8, {"iso-8859-16"}},
        {"KOI8-R", "KOI8-R", TextEncoding::Utf8, {"cskoi8r", "koi", "koi8", "koi8-r", "koi8_r"}},
        {"KOI8-U", "KOI8-U", TextEncoding::Utf8, {"koi8-ru", "koi8-u"}},
        {"macintosh", "macintosh", TextEncoding::Utf8, {"csmacintosh", "mac", "macintosh", "x-mac-roman"}},
        {"windows-874", "windows-874", TextEncoding::Utf8,
         {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620", "windows-874"}},
        {"windows-1250", "windows-1250", TextEncoding::Utf8, {"cp1250", "windows-1250", "x-cp1250"}},
        {"windows-1251", "windows-1251", TextEncoding::Utf8, {"cp1251", "windows-1251", "x-cp1251"}},
        {"windows-1253", "windows-1253", TextEncoding::Utf8, {"cp1253", "windows-1253", "x-cp1253"}},
        {"windows-1254", "windows-1254", TextEncoding::Utf8,
         {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599", "iso_8859-9",
          "iso_8859-9:1989", "l5", "latin5", "windows-1254", "x-cp1254"}},
        {"windows-1255", "windows-1255", TextEncoding::Utf8, {"cp1255", "windows-1255", "x-cp1255"}},
        {"windows-1256", "windows-1256", TextEncoding::Utf8, {"cp1256", "windows-1256", "x-cp1256"}},
        {"windows-1257", "windows-1257", TextEncoding::Utf8, {"cp1257", "windows-1257", "x-cp1257"}},
        {"windows-1258", "windows-1258", TextEncoding::Utf8, {"cp1258", "windows-1258", "x-cp1258"}},
        {"x-mac-cyrillic", "x-mac-cyrillic", TextEncoding::Utf8, {"x-mac-cyrillic", "x-mac-ukrainian"}},
        // Browsers read every GB2312 label as GBK, with GB18030's decoder: what they read back is what GB18030
        // writes.
        {"GBK", "GB18030", TextEncoding::Utf8,
         {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk", "iso-ir-58", "x-gbk"}},
        {"gb18030", "GB18030", TextEncoding::Utf8, {"gb18030"}},
        {"Big5", "Big5-HKSCS", TextEncoding::Utf8, {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}},
        {"EUC-JP", "EUC-JP", TextEncoding::Utf8, {"cseucpkdfmtjapanese", "euc-jp", "x-euc-jp"}},
        {"ISO-2022-JP", "ISO-2022-JP", TextEncoding::Utf8, {"csiso2022jp", "iso-2022-jp"}},
        {"Shift_JIS", "windows-31j", TextEncoding::Utf8,
         {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis", "windows-31j", "x-sjis"}},
        {"EUC-KR", "windows-949", TextEncoding::Utf8,
         {"cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987", "ks_c_5601-1989",
          "ksc5601", "ksc_5601", "windows-949"}},
    };
    return table;
}

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence, or -1.
qsizetype firstInvalidUtf8(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b < 0x80)
            length = 1;
        else if (b >= 0xC2 && b <= 0xDF)
            length = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else
            return i;
        for (int k = 1; k < length; ++k) {
            if (i + k >= n)
                return i;
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return i;
        }
        i += length;
    }
    return -1;
}

// Windows-1252 as the program reads it everywhere (every byte has a character and comes back as itself).
QString decodeWindows1252(const QByteArray &bytes)
{
    static const std::array<QChar, 32> high = [] {
        std::array<QChar, 32> table;
        for (int b = 0x80; b <= 0x9F; ++b) // a lone byte of this range is never UTF-8, so it reads as Windows-1252
            table[b - 0x80] = DecodeText(QByteArray(1, char(b))).at(0);
        return table;
    }();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? high[b - 0x80] : QChar(b);
    }
    return text;
}

QString byteText(const QByteArray &bytes, qsizetype at)
{
    const auto b = static_cast<unsigned char>(bytes[at]);
    return QStringLiteral("byte %1 (0x%2)").arg(at + 1).arg(QString::number(b, 16).rightJustified(2, u'0').toUpper());
}

bool refuse(QString *problem, const QString &why)
{
    if (problem)
        *problem = why;
    return false;
}

QString encodingNameOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithBom: return QStringLiteral("UTF-8");
    case TextEncoding::Windows1252: return QStringLiteral("Windows-1252");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case TextEncoding::Utf32LE: return QStringLiteral("UTF-32LE");
    case TextEncoding::Utf32BE: return QStringLiteral("UTF-32BE");
    }
    return QString();
}

bool hasByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith(kUtf8Bom) || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")
           || bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4));
}

QString describeCharacter(QChar c)
{
    return QStringLiteral("\"%1\" (U+%2)").arg(c).arg(QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper());
}
} // namespace

bool EncodingForLabel(const QString &label, TextEncoding *encoding, QByteArray *converter, QString *name)
{
    // A label is matched without its surrounding blanks and without regard to ASCII case.
    const QString key = label.trimmed().toLower();
    if (key.isEmpty())
        return false;
    for (const KnownEncoding &known : knownEncodings()) {
        for (const char *l : known.labels) {
            if (key != QLatin1String(l))
                continue;
            if (encoding)
                *encoding = known.encoding;
            if (converter)
                *converter = QByteArray(known.converter);
            if (name)
                *name = QString::fromLatin1(known.name);
            return true;
        }
    }
    return false;
}

namespace {
// The charset of one meta element: its charset attribute, else the http-equiv Content-Type form's; "" for none.
QString metaCharset(const HtmlToken &token)
{
    static const QRegularExpression inContent(QStringLiteral("charset\\s*=\\s*[\"']?([^\\s\"';]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (token.attribute(QLatin1String("charset")))
        return token.value(QLatin1String("charset")).trimmed();
    if (token.value(QLatin1String("http-equiv")).trimmed().compare(QLatin1String("content-type"),
                                                                    Qt::CaseInsensitive) == 0) {
        const QRegularExpressionMatch m = inContent.match(token.value(QLatin1String("content")));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

// Elements a head may hold; any other start tag begins the body.
bool belongsToHead(const QString &name)
{
    static const QStringList names = {QStringLiteral("html"),  QStringLiteral("head"),     QStringLiteral("meta"),
                                      QStringLiteral("title"), QStringLiteral("link"),     QStringLiteral("style"),
                                      QStringLiteral("script"), QStringLiteral("noscript"), QStringLiteral("base"),
                                      QStringLiteral("template")};
    return names.contains(name);
}

enum class HeadScan { Found, Ended, Unfinished };

// Looks for the charset in the head held by the first `length` bytes.
HeadScan scanHead(const QByteArray &bytes, qsizetype length, QString *declared)
{
    const QString head = QString::fromLatin1(bytes.constData(), length);
    int templates = 0;
    HeadScan result = HeadScan::Unfinished;
    ForEachHtmlToken(head, [&](const HtmlToken &token) {
        // A tag that runs into the end of what was read may be longer than it looks: read further first.
        if (length < bytes.size()
            && (token.cutShort || token.end >= length || (token.contentEnd >= 0 && !token.contentClosed)))
            return false;
        if (token.isStartTag(QLatin1String("template")))
            ++templates;
        else if (token.isEndTag(QLatin1String("template")))
            templates = qMax(0, templates - 1);
        else if (token.isEndTag(QLatin1String("head")) || (token.kind == HtmlToken::StartTag && !belongsToHead(token.name))) {
            result = HeadScan::Ended;
            return false;
        } else if (templates == 0 && token.isStartTag(QLatin1String("meta"))) {
            const QString charset = metaCharset(token);
            if (EncodingForLabel(charset, nullptr, nullptr, nullptr)) {
                *declared = charset;
                result = HeadScan::Found;
                return false;
            }
        }
        return true;
    });
    return result;
}
} // namespace

QString DeclaredCharset(const QByteArray &bytes)
{
    // Most heads end within their first kilobytes: the page is read further only while its head goes on.
    QString declared;
    for (qsizetype length = qMin<qsizetype>(bytes.size(), kPrescanBytes * 8);; length = qMin(bytes.size(), length * 8)) {
        if (scanHead(bytes, length, &declared) != HeadScan::Unfinished || length == bytes.size())
            return declared;
    }
}

PageSyntax PageSyntaxOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : path.mid(dot + 1).toLower();
    return extension == QLatin1String("xhtml") || extension == QLatin1String("xht") ? PageSyntax::Xhtml
                                                                                  : PageSyntax::Html;
}

QString XmlDeclarationCharset(const QByteArray &bytes)
{
    // The declaration stands at the very start: "<?xml", a blank, its pseudo-attributes, "?>".
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !QByteArray(" \t\r\n").contains(bytes[5]))
        return QString();
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0 || end > kPrescanBytes)
        return QString();
    static const QRegularExpression encoding(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([^\"'<>]*)\\1"));
    const QRegularExpressionMatch m = encoding.match(QString::fromLatin1(bytes.constData(), end));
    return m.hasMatch() ? m.captured(2).trimmed() : QString();
}

namespace {
// A page without a byte-order mark that begins with an XML declaration in UTF-16 ("<?x" two bytes a character)
// is in UTF-16 of that byte order, as browsers find it; nullptr for any other page.
const char *unmarkedUtf16(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArray("<\0?\0x\0", 6)))
        return "UTF-16LE";
    if (bytes.startsWith(QByteArray("\0<\0?\0x", 6)))
        return "UTF-16BE";
    return nullptr;
}
} // namespace

QString PageStartText(const QByteArray &bytes)
{
    if (const char *wide = unmarkedUtf16(bytes)) {
        QStringDecoder decoder(wide, QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    if (hasByteOrderMark(bytes)) {
        if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
            QStringDecoder decoder(*marked, QStringConverter::Flag::Stateless);
            QString text = decoder.decode(bytes);
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            return text;
        }
    }
    return QString::fromLatin1(bytes);
}

namespace {
// The label when a browser knows it, else "".
QString knownLabel(const QString &label)
{
    return EncodingForLabel(label, nullptr, nullptr, nullptr) ? label : QString();
}

// The charset a page without a byte-order mark is read in, as its parser finds it; "" for none.
QString pageCharset(const QByteArray &bytes, PageSyntax syntax)
{
    // The XML parser reads the declaration; the HTML parser the head's meta, and the declaration only
    // when the head names none.
    QString declared = syntax == PageSyntax::Xhtml ? knownLabel(XmlDeclarationCharset(bytes)) : QString();
    if (declared.isEmpty())
        declared = DeclaredCharset(bytes);
    if (declared.isEmpty())
        declared = knownLabel(XmlDeclarationCharset(bytes));
    return declared;
}
} // namespace

bool DecodePage(const QByteArray &bytes, PageText *page, QString *problem, PageSyntax syntax)
{
    PageText read;
    QString declared = hasByteOrderMark(bytes) ? QString() : pageCharset(bytes, syntax);
    TextEncoding declaredEncoding = TextEncoding::Utf8;
    QByteArray converter;
    QString name;
    if (!declared.isEmpty())
        EncodingForLabel(declared, &declaredEncoding, &converter, &name);
    if (const char *wide = hasByteOrderMark(bytes) ? nullptr : unmarkedUtf16(bytes)) {
        // Its label cannot say so (bytes read by a label are never UTF-16): the declaration's own bytes do.
        declared = name = QString::fromLatin1(wide);
        converter = wide;
    }
    if (declared.isEmpty()) {
        read.text = DecodeText(bytes, &read.encoding);
        read.encodingName = encodingNameOf(read.encoding);
        // A byte-order mark promises its encoding; bytes that break it are not read another way.
        if (hasByteOrderMark(bytes) && read.encoding == TextEncoding::Windows1252)
            return refuse(problem, QStringLiteral("it starts with a Unicode byte-order mark, but its bytes are not "
                                                  "valid in that encoding"));
    } else if (converter.isEmpty() && declaredEncoding == TextEncoding::Utf8) {
        if (const qsizetype bad = firstInvalidUtf8(bytes); bad >= 0)
            return refuse(problem, QStringLiteral("it says its encoding is %1, but %2 is not valid UTF-8")
                                       .arg(declared, byteText(bytes, bad)));
        read.text = QString::fromUtf8(bytes);
        read.encoding = TextEncoding::Utf8;
        read.encodingName = QStringLiteral("UTF-8");
    } else if (converter.isEmpty()) {
        read.text = decodeWindows1252(bytes);
        read.encoding = TextEncoding::Windows1252;
        read.encodingName = QStringLiteral("Windows-1252");
    } else {
        read.converter = converter;
        read.encodingName = name;
        QStringDecoder decoder(read.converter.constData(), QStringConverter::Flag::Stateless);
        QStringEncoder encoder(read.converter.constData(), QStringConverter::Flag::Stateless);
        if (!decoder.isValid() || !encoder.isValid())
            return refuse(problem, QStringLiteral("its encoding (%1) is not one this program can write").arg(declared));
        read.text = decoder.decode(bytes);
        if (decoder.hasError() || read.text.contains(QChar::ReplacementCharacter))
            return refuse(problem, QStringLiteral("it says its encoding is %1, but its bytes are not valid %1")
                                       .arg(declared));
        const QByteArray again = encoder.encode(read.text);
        if (encoder.hasError() || again != bytes)
            return refuse(problem, QStringLiteral("its bytes would not come back unchanged from its encoding (%1)")
                                       .arg(declared));
    }
    read.lineEnding = DetectLineEnding(read.text);
    if (page)
        *page = read;
    return true;
}

std::optional<QByteArray> EncodePage(const PageText &page, const QString &text, QString *problem)
{
    auto cannotHold = [&](QChar c) {
        if (problem)
            *problem = QStringLiteral("its encoding (%1) has no character %2 of the style sheet")
                           .arg(page.encodingName, describeCharacter(c));
        return std::nullopt;
    };
    if (page.converter.isEmpty()) {
        qsizetype bad = 0;
        if (auto bytes = EncodeText(text, page.encoding, &bad))
            return bytes;
        return cannotHold(bad >= 0 && bad < text.size() ? text[bad] : QChar());
    }
    QStringEncoder encoder(page.converter.constData(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(page.converter.constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    // A converter may put a substitute in place of what it cannot hold: only bytes that read back as the same
    // text are written.
    if (!encoder.hasError() && QString(decoder.decode(bytes)) == text)
        return bytes;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        QStringEncoder one(page.converter.constData(), QStringConverter::Flag::Stateless);
        QStringDecoder back(page.converter.constData(), QStringConverter::Flag::Stateless);
        if (QString(back.decode(one.encode(QString(c)))) != QString(c))
            return cannotHold(c);
    }
    return cannotHold(QChar(u'?'));
}

namespace {
bool declaresUtf8(const QString &label)
{
    TextEncoding encoding = TextEncoding::Windows1252;
    QByteArray converter;
    return EncodingForLabel(label, &encoding, &converter, nullptr) && converter.isEmpty()
           && encoding == TextEncoding::Utf8;
}
} // namespace

QString WithUtf8Declared(const QString &html)
{
    // Only the ASCII of the markup matters to finding the declaration.
    if (!DeclaredCharset(html.toLatin1()).isEmpty())
        return html;
    qsizetype headEnd = -1;
    ForEachHtmlToken(html, [&](const HtmlToken &token) {
        if (token.isStartTag(QLatin1String("head")) && !token.cutShort)
            headEnd = token.end;
        return headEnd < 0 && (token.kind != HtmlToken::StartTag || belongsToHead(token.name));
    });
    return headEnd < 0 ? html : QString(html).insert(headEnd, QLatin1String("<meta charset=\"utf-8\">"));
}

QByteArray Utf8PageBytes(const QString &html)
{
    const QString declared = WithUtf8Declared(html);
    QByteArray bytes = declared.toUtf8();
    if (declaresUtf8(DeclaredCharset(bytes)) || bytes.startsWith(kUtf8Bom))
        return bytes;
    // No head to say it in, or a head that says otherwise: the byte-order mark decides over any label.
    return kUtf8Bom + bytes;
}
