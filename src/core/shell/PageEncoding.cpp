#include "shell/PageEncoding.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

#include "shell/HtmlTokens.h"

namespace {
// Browsers look for the declaration in this much of the page.
constexpr qsizetype kPrescanBytes = 1024;

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

bool isLabel(const QString &label, std::initializer_list<const char *> labels)
{
    for (const char *l : labels)
        if (label.compare(QLatin1String(l), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isUtf8Label(const QString &label)
{
    // A page read as bytes cannot be UTF-16: browsers take such a declaration as UTF-8.
    return isLabel(label, {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                           "x-unicode20utf8", "utf-16", "utf-16le", "utf-16be", "unicodefffe", "unicode",
                           "ucs-2", "iso-10646-ucs-2", "csunicode", "unicodefeff"});
}

bool isWindows1252Label(const QString &label)
{
    return isLabel(label, {"windows-1252", "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819",
                           "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987",
                           "l1", "latin1", "us-ascii", "x-cp1252", "x-user-defined"});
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

QString DeclaredCharset(const QByteArray &bytes)
{
    const QString head = QString::fromLatin1(bytes.left(kPrescanBytes));
    static const QRegularExpression inContent(QStringLiteral("charset\\s*=\\s*[\"']?([^\\s\"';]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const HtmlToken &token : TokenizeHtml(head)) {
        if (!token.isStartTag(QLatin1String("meta")))
            continue;
        if (const HtmlAttribute *charset = token.attribute(QLatin1String("charset")))
            return charset->value.trimmed();
        if (token.value(QLatin1String("http-equiv")).trimmed().compare(QLatin1String("content-type"),
                                                                        Qt::CaseInsensitive) == 0) {
            const QRegularExpressionMatch m = inContent.match(token.value(QLatin1String("content")));
            if (m.hasMatch())
                return m.captured(1);
        }
    }
    return QString();
}

bool EncodingForLabel(const QString &label, TextEncoding *encoding, QByteArray *converter, QString *name)
{
    const QString trimmed = label.trimmed();
    TextEncoding found = TextEncoding::Utf8;
    QByteArray named;
    QString shown;
    if (trimmed.isEmpty())
        return false;
    if (isUtf8Label(trimmed)) {
        shown = QStringLiteral("UTF-8");
    } else if (isWindows1252Label(trimmed)) {
        found = TextEncoding::Windows1252;
        shown = QStringLiteral("Windows-1252");
    } else {
        named = trimmed.toLatin1();
        if (!QStringDecoder(named.constData()).isValid() || !QStringEncoder(named.constData()).isValid())
            return false;
        shown = trimmed;
    }
    if (encoding)
        *encoding = found;
    if (converter)
        *converter = named;
    if (name)
        *name = shown;
    return true;
}

bool DecodePage(const QByteArray &bytes, PageText *page, QString *problem)
{
    PageText read;
    const QString declared = hasByteOrderMark(bytes) ? QString() : DeclaredCharset(bytes);
    if (declared.isEmpty()) {
        read.text = DecodeText(bytes, &read.encoding);
        read.encodingName = encodingNameOf(read.encoding);
        // A byte-order mark promises its encoding; bytes that break it are not read another way.
        if (hasByteOrderMark(bytes) && read.encoding == TextEncoding::Windows1252)
            return refuse(problem, QStringLiteral("it starts with a Unicode byte-order mark, but its bytes are not "
                                                  "valid in that encoding"));
    } else if (isUtf8Label(declared)) {
        if (const qsizetype bad = firstInvalidUtf8(bytes); bad >= 0)
            return refuse(problem, QStringLiteral("it says its encoding is %1, but %2 is not valid UTF-8")
                                       .arg(declared, byteText(bytes, bad)));
        read.text = QString::fromUtf8(bytes);
        read.encoding = TextEncoding::Utf8;
        read.encodingName = QStringLiteral("UTF-8");
    } else if (isWindows1252Label(declared)) {
        read.text = decodeWindows1252(bytes);
        read.encoding = TextEncoding::Windows1252;
        read.encodingName = QStringLiteral("Windows-1252");
    } else {
        read.converter = declared.toLatin1();
        read.encodingName = declared;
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
