#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Whole-file text reading and writing, path splitting and folder walks.
//
// Encoding: a file that begins with a UTF-16 or UTF-32 byte-order mark is read in that encoding; otherwise, as a
// browser reads a style sheet, in the encoding its leading `@charset "...";` rule names (when the bytes come back
// unchanged from it); otherwise as UTF-8 when its bytes are valid UTF-8 (a byte-order mark is recognised and kept
// for the write back), else as Windows-1252. It is written back in the encoding it was read in, byte-order mark included; a text that the
// encoding cannot hold is not written at all (WriteStatus::Unrepresentable), so the caller can offer to switch
// the file to UTF-8. New files are UTF-8. NUL characters are text like any other and are kept.
//
// Line breaks: the text is handed over exactly as stored; the style the file uses is detected so that the
// caller can convert whatever it inserts (the program's own line break is LF).
//
// Writes go to a temporary file that replaces the old one only once it is complete and on disk, so a failed
// write leaves the old content in place. Where the folder takes no new file but the file itself may be written,
// the file is rewritten in place: the space for the new bytes is reserved first, and the old bytes are put back
// when a write fails part-way. Every step is checked (write, flush, sync, rename or truncate); a failure comes
// back with its cause in words ("the disk is full").
//
// A replaced file keeps what the user set on it: its mode and group are given to the new file before it takes
// the old one's place. Where replacing would still change the file for its users (it belongs to someone else, so
// the new file would pass to whoever saves it; it has hard links, which would be split from it; the folder is
// sticky and refuses the rename), it is rewritten in place instead. A link is written through to its target; a
// link that leads round in a circle is refused, never replaced by a file. A caller that opened a file that was no
// link asks for LinkPolicy::Replace: a link found at the path then is replaced itself (the file it leads to is
// never touched), and an in-place write never follows one.
//
// The new file of a save by replacement has no name while it is written, where the file system allows (else it is
// named from the start); from before it has a name until it has taken the file's place, a record in the user's
// cache folder names it, so a run that ends in the middle (a crash, a kill) leaves no part of it once
// RestoreInterruptedSaves has run at the next start.
//
// An in-place write keeps a copy of the old bytes (beside the file, or in the user's cache folder when its
// folder takes no new file) with a record of it until the new bytes are on disk; a run that ends in the middle
// (a crash, a kill) leaves both, and RestoreInterruptedSaves at the next start puts the old bytes back.

// Encodings by byte-order mark come with their mark (UTF-16 and UTF-32 are only recognised by it). A marked file
// whose bytes are no valid text of that encoding (a lone UTF-16 surrogate, a UTF-32 code point beyond Unicode) is
// read byte by byte like any other, so that writing the text back keeps every byte.
enum class TextEncoding { Utf8, Utf8WithBom, Windows1252, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
enum class LineEnding { LF, CRLF, CR };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::LF;
    // The system converter of an encoding an @charset rule named (KOI8-R, Shift_JIS...); when not empty it
    // decides over `encoding`.
    QByteArray converter;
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

class QFile;
// Opens the file for reading by the path's bytes (a QFile given the name would lose those that are no UTF-8).
bool OpenFileForReading(const QString &path, QFile *file);
// The whole content of a regular file; false when it cannot be read.
bool ReadFileBytes(const QString &path, QByteArray *bytes);

// Why a path cannot be read as a text file, in words that complete "... can't be opened because ..."
// ("it can't be found", "it is a folder", "you may not read it"); "" for a regular file that can be read.
QString UnreadableFileCause(const QString &path);
// As ReadTextFile, for a document the user asked to open: false, with the cause in words, when the path is not a
// regular file that can be read whole (a text that is not there is never mistaken for an empty one).
bool LoadTextFile(const QString &path, QString *text, TextFileFormat *format = nullptr, QString *cause = nullptr);
// The message for a file that cannot be opened: it names the path and the cause.
QString CannotOpenFileMessage(const QString &path, const QString &cause);

// Decoding and encoding by the rules above, for callers that hold bytes. The @charset rule is only looked at
// when `converter` is given to take the converter it may name.
QString DecodeText(const QByteArray &bytes, TextEncoding *encoding = nullptr, QByteArray *converter = nullptr);
// Bytes of the text in that encoding (or through the converter, when one is given); std::nullopt when a
// character cannot be held. `firstBad` gets the index of the first such character.
std::optional<QByteArray> EncodeText(const QString &text, TextEncoding encoding, qsizetype *firstBad = nullptr,
                                     const QByteArray &converter = {});
// The label of the `@charset "...";` rule a style sheet's bytes begin with, as a browser finds it ("" for none).
QString StyleSheetCharsetLabel(const QByteArray &bytes);
// Where the label of the @charset rule the text begins with is (from `start` to before `end`); false for none.
bool StyleSheetCharsetRange(const QString &text, qsizetype *start, qsizetype *end);
// The text with the label of the @charset rule it begins with replaced (the text as it is without one).
QString WithStyleSheetCharset(const QString &text, const QString &label);

// The style of the first line break of the text; LF when it has none.
LineEnding DetectLineEnding(const QString &text);
// The text with every CRLF, CR and LF turned into the given style.
QString ConvertLineBreaks(const QString &text, LineEnding style);
QString LineBreakText(LineEnding style);

// Whether a link at the path is written through to its target, or replaced by the file itself.
enum class LinkPolicy { Follow, Replace };

// Writers. Without an encoding, an existing file keeps the encoding it has on disk and a new one is UTF-8.
// WriteTextFile is silent; WriteTextFileChecked also shows message 1600 for a read-only file. For a Failed
// write, `cause` gets the reason in words ("the disk is full").
// `converter`, when not empty, is the encoding (it decides over `encoding`).
WriteStatus WriteTextFile(const QString &path, const QString &text, std::optional<TextEncoding> encoding = {},
                          QString *cause = nullptr, LinkPolicy links = LinkPolicy::Follow,
                          const QByteArray &converter = {});
WriteStatus WriteTextFileChecked(const QString &path, const QString &text,
                                 std::optional<TextEncoding> encoding = {}, QString *cause = nullptr,
                                 LinkPolicy links = LinkPolicy::Follow, const QByteArray &converter = {});
// The bytes as the whole new content of the file, by the same safe road (no encoding, no read-only test).
WriteStatus WriteFileBytes(const QString &path, const QByteArray &bytes, QString *cause = nullptr,
                           LinkPolicy links = LinkPolicy::Follow);

// The program writes into files that a window of its own may show (a page the sheet is embedded or linked into, a
// file a wizard makes). Every write passes the check first, which may refuse it with the cause in words ("it is
// open in a window with changes that are not saved"); after a write, whoever shows the file is told. A window's
// own save marks itself for as long as it writes (OwnFileWrite), and the check passes that window by.
struct OpenFileWrites {
    std::function<bool(const QString &path, const void *writer, QString *cause)> mayWrite;
    std::function<void(const QString &path, const void *writer)> written;
};
void setOpenFileWrites(OpenFileWrites hooks);
class OwnFileWrite
{
public:
    explicit OwnFileWrite(const void *writer);
    ~OwnFileWrite();
    OwnFileWrite(const OwnFileWrite &) = delete;
    OwnFileWrite &operator=(const OwnFileWrite &) = delete;
    // The window writing now (nullptr for any other writer).
    static const void *current();

private:
    const void *m_previous;
};

// Puts back the old bytes of every in-place write that a run left unfinished, and answers a message for each (the
// file named, and what became of it); removes the new file of every save by replacement that a run left before
// it took the file's place (the very file that was made, nothing else of its name).
QStringList RestoreInterruptedSaves();
// The folder of the records of in-place writes under way: a private folder in the user's cache folder, unless
// a test has set another ("" goes back to that).
QString InterruptedSavesFolder();
void setInterruptedSavesFolder(const QString &folder);
// Where the records go when that folder cannot be written: a private folder in the program's data folder, unless a
// test has set another. A start looks in both.
void setInterruptedSavesFallbackFolder(const QString &folder);
// For tests: called at each step of an in-place write that leaves something on disk, with the step's number
// (from 1), so that a test can end the write after any of them.
void setInPlaceWriteStep(void (*step)(int number));
// For tests: called after each part of an in-place write with the number of new bytes written so far.
void setInPlaceWriteProgress(void (*progress)(qint64 written));
// For tests: the same for the new file of a save by replacement; and whether that file may be made without a name
// (false: with one from the start, as on a file system that makes no unnamed files).
void setReplacementWriteProgress(void (*progress)(qint64 written));
void setUnnamedNewFiles(bool allowed);
// A failed write's cause in words that complete "... can't be written because ..." ("the disk is full"), from the
// system's error number.
QString WriteFailureCause(int error);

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
QString GetShortPath(const QString &path);
// The path made absolute against the current folder, and otherwise as given: "ln/../s.css" is the file the kernel
// finds there, which is not "s.css" when "ln" is a link, so ".." is never folded away by the text. "" stays "".
QString AbsolutePathAsGiven(const QString &path);  // there are no short forms: the path of an existing file, else ""

// A dialog filter in the "Description|*.css;*.txt|All files|*.*" form as Qt's "Description (*.css *.txt);;...".
QString ConvertFileFilter(const QString &filter);

// Appends the regular files of the folder and then, depth first, those of its sub-folders (names in order).
// Folder links are not followed, unreadable files and folders are skipped, and pipes and devices are not
// listed; links to files are listed (by their own path) only when asked for and when they lead to a regular
// file. Answers false when the folder does not exist.
enum class FileLinks { Skipped, Listed };
bool CollectFilesInFolderTree(QStringList &list, const QString &folder, FileLinks fileLinks = FileLinks::Skipped);
// Appends the direct sub-folders of the folder (links to folders are not listed).
bool CollectSubFolders(QStringList &list, const QString &folder);
