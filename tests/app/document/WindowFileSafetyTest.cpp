// What the window does with files that are hard to keep: a disk that fills up, NUL bytes, UTF-16 and UTF-32
// files, and paths that cannot be read. Each case keeps the user's bytes or says why it cannot.

#include "WindowFixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringEncoder>

#include <sys/stat.h>

#include "core/shell/FileFaults.h"

using WindowFileSafety = WindowFixture;

TEST_F(WindowFileSafety, AFullDiskKeepsTheFileAndTheWindowChanged)
{
    SmallFileSystem disk(path(QStringLiteral("disk")), 64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason();
    const QByteArray original("h1 { color: navy }\n");
    const QString file = disk.path(QStringLiteral("full.css"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    window->OpenStyleSheet(file);
    disk.fill();
    window->InsertText(QStringLiteral("p { margin: 0 }\n"), 0);
    ASSERT_TRUE(window->IsDirty());

    window->Save();
    EXPECT_TRUE(window->IsDirty()) << "nothing was saved";
    EXPECT_EQ(readFile(file), original);
    EXPECT_EQ(env.failureMessages,
              QStringList{QStringLiteral("The file \"%1\" can't be saved because the disk is full. The file on disk "
                                         "was not changed.")
                              .arg(file)});
    EXPECT_EQ(window->GetFile(), file);

    // Save As to a new name on the same full disk: no file was there, and none is made.
    const QString other = disk.path(QStringLiteral("new.css"));
    env.failureMessages.clear();
    env.saveAnswers << other;
    window->SaveAs();
    EXPECT_TRUE(window->IsDirty());
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_EQ(env.failureMessages,
              QStringList{QStringLiteral("The file \"%1\" can't be saved because the disk is full. No file of that "
                                         "name was made; the text is still in its window.")
                              .arg(other)});
    EXPECT_EQ(window->GetFile(), file);
}

TEST_F(WindowFileSafety, NulBytesAreKeptWithEverythingAfterThem)
{
    // A sheet of 56 bytes with a NUL in its middle, and a binary file opened by mistake.
    const QByteArray sheet("body { margin: 0 }\n/*\0*/\np { color: red; padding: 2px }\n", 56);
    ASSERT_EQ(sheet.indexOf('\0'), 21);
    QByteArray binary(151 * 1024, Qt::Uninitialized);
    QRandomGenerator random(36);
    for (char &b : binary)
        b = char(random.bounded(256));
    for (const QByteArray &bytes : {sheet, binary}) {
        const QString file = writeFile(QStringLiteral("nul.css"), bytes);
        window->OpenStyleSheet(file);
        const QString text = window->GetText();
        EXPECT_GE(text.size(), bytes.size() / 2) << "the whole text is in the editor";
        EXPECT_EQ(window->CSSEditor()->GetText(), text);
        window->SetIsDirty(true);
        window->Save();
        EXPECT_FALSE(window->IsDirty());
        EXPECT_TRUE(readFile(file) == bytes) << "saved byte for byte";
    }

    // Edits before and after the NUL keep it and what follows.
    const QString file = writeFile(QStringLiteral("nul.css"), sheet);
    window->OpenStyleSheet(file);
    window->InsertText(QStringLiteral("a{}"), 0);
    window->InsertText(QString(QChar(0)), window->GetText().size());
    window->Save();
    EXPECT_EQ(readFile(file), QByteArray("a{}") + sheet + QByteArray(1, '\0'));
    window->SetSelection(3, 3 + 24);
    EXPECT_EQ(window->CSSEditor()->GetSelectedText(), QString::fromUtf8(sheet.left(24)));
}

TEST_F(WindowFileSafety, Utf16AndUtf32FilesAreSavedInTheirOwnEncoding)
{
    const struct {
        const char *name;
        QStringConverter::Encoding encoding;
    } cases[] = {
        {"utf16le", QStringConverter::Utf16LE},
        {"utf16be", QStringConverter::Utf16BE},
        {"utf32le", QStringConverter::Utf32LE},
        {"utf32be", QStringConverter::Utf32BE},
    };
    const QString sheet = QStringLiteral("a::after { content: \"\u2192 \U0001F600\" }\r\n");
    for (const auto &c : cases) {
        QStringEncoder encode(c.encoding, QStringConverter::Flag::WriteBom);
        const QString file = writeFile(QString::fromLatin1(c.name) + QStringLiteral(".css"), encode(sheet));
        window->OpenStyleSheet(file);
        EXPECT_EQ(window->GetText(), sheet) << c.name;
        window->InsertText(QStringLiteral("b {}\r\n"), 0);
        window->Save();
        EXPECT_FALSE(window->IsDirty()) << c.name;
        QStringEncoder again(c.encoding, QStringConverter::Flag::WriteBom);
        EXPECT_EQ(readFile(file), QByteArray(again(QStringLiteral("b {}\r\n") + sheet))) << c.name;
    }
}

TEST_F(WindowFileSafety, AFileThatCannotBeReadIsNotTiedToTheWindow)
{
    const QString fifo = path(QStringLiteral("pipe.css"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    window->OpenStyleSheet(fifo);
    EXPECT_EQ(window->GetFile(), QString()) << "a save cannot replace the pipe";
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Quenlith can't open \"%1\" because it is a pipe, not a file.").arg(fifo)});
    EXPECT_NE(window->caption(), QStringLiteral("pipe.css"));
}
