#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Whole-file text reading and writing, path splitting and folder walks.
//
// Encoding: a file is read as UTF-8 when its bytes are valid UTF-8 (a byte-order mark is recognised and kept
// for the write back), else as Windows-1252. It is written back in the encoding it was read in; a text that the
// encoding cannot hold is not written at all (WriteStatus::Unrepresentable), so the caller can offer to switch
// the file to UTF-8. New files are UTF-8.
//
// Line breaks: the text is handed over exactly as stored; the style the file uses is detected so that the
// caller can convert whatever it inserts (the program's own line break is LF).
//
// Writes go to a temporary file that replaces the old one only once it is complete, so a failed write leaves
// the old content in place.

enum class TextEncoding { Utf8, Utf8WithBom, Windows1252 };
enum class LineEnding { LF, CRLF, CR };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::LF;
};

enum class WriteStatus {
    Written,         // the text is on disk
    ReadOnly,        // the file exists and is read-only; it is unchanged
    Unrepresentable, // the encoding cannot hold a character of the text; nothing was written
    Failed           // the file could not be created or replaced (missing folder, no permission, disk full)
};

// The whole text of an existing file; "" for a missing, empty or unreadable file. The format read is reported
// through `format` when given (UTF-8 and LF for a missing file).
QString ReadTextFile(const QString &path, TextFileFormat *format = nullptr);

// Decoding and encoding by the rules above, for callers that hold bytes.
QString DecodeText(const QByteArray &bytes, TextEncoding *encoding = nullptr);
// Bytes of the text in that encoding; std::nullopt when a character cannot be held. `firstBad` gets the index
// of the first such character.
std::optional<QByteArray> EncodeText(const QString &text, TextEncoding encoding, qsizetype *firstBad = nullptr);

// The style of the first line break of the text; LF when it has none.
LineEnding DetectLineEnding(const QString &text);
// The text with every CRLF, CR and LF turned into the given style.
QString ConvertLineBreaks(const QString &text, LineEnding style);
QString LineBreakText(LineEnding style);

// Writers. Without an encoding, an existing file keeps the encoding it has on disk and a new one is UTF-8.
// WriteTextFile is silent; WriteTextFileChecked also shows message 1600 for a read-only file.
WriteStatus WriteTextFile(const QString &path, const QString &text, std::optional<TextEncoding> encoding = {});
WriteStatus WriteTextFileChecked(const QString &path, const QString &text,
                                 std::optional<TextEncoding> encoding = {});
// True only when the text is on disk (WriteTextFileChecked answered Written).
bool TryWriteTextFile(const QString &path, const QString &text, std::optional<TextEncoding> encoding = {});

// A file that exists and may not be written (no write permission for this user, or no write bit at all).
bool IsReadOnlyFile(const QString &path);

// Paths. Only "/" separates path components here.
QString GetParentPath(const QString &path); // the text before the last "/"; "" when there is none
QString GetFileName(const QString &path);   // the last component ("dir/" gives "dir")
QString GetExtensionName(const QString &path); // the last component's extension without the dot; "" for none
bool FileExists(const QString &path);       // a file (not a folder) of that path exists
bool FolderExists(const QString &path);
// A regular file, after following links (not a folder, pipe, socket or device).
bool IsRegularFile(const QString &path);
QString GetShortPath(const QString &path);  // there are no short forms: the path of an existing file, else ""

// A dialog filter in the "Description|*.css;*.txt|All files|*.*" form as Qt's "Description (*.css *.txt);;...".
QString ConvertFileFilter(const QString &filter);

// Appends the regular files of the folder and then, depth first, those of its sub-folders (names in order).
// Folder links are not followed, unreadable files and folders are skipped, and links, pipes and devices are
// not listed. Answers false when the folder does not exist.
bool CollectFilesInFolderTree(QStringList &list, const QString &folder);
// Appends the direct sub-folders of the folder (links to folders are not listed).
bool CollectSubFolders(QStringList &list, const QString &folder);
