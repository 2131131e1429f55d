#pragma once

// The text of windows that held unsaved changes when the system ended the program (a log-out, `kill`, a closed
// terminal): kept in a private folder of the user's data folder, never beside or over the user's file, so that
// the next start can offer it back.
//
// Each window's text is one file of that folder: a record (the window's file or none, what the window edited,
// when it was kept, the untitled window's name, the text's length) followed by the text in UTF-8. It is written
// whole under a name of its own and synced before it takes its final name, so the folder holds complete files
// only; a file that does not read as one (cut short, changed by hand) is set aside with a message, never taken
// for text.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

enum class UnsavedTextKind {
    StyleSheet,       // a style sheet, with a file or untitled
    PageStyleElement  // the style element of an HTML page
};

struct UnsavedText {
    QString path;     // the window's file (absolute); "" for an untitled window
    UnsavedTextKind kind = UnsavedTextKind::StyleSheet;
    QDateTime time;   // when the text was kept
    QString caption;  // the window's name when it was kept
    QString text;
};

// The store's folder: a private folder in the user's data folder, unless a test has set another ("" goes back
// to that). "" when no private folder can be made. The setter gives back the folder set before.
QString UnsavedTextsFolder();
QString setUnsavedTextsFolder(const QString &folder);

// Keeps the window's text in the store. False, with the cause in words, when it could not be written whole
// (nothing partial is left then).
bool KeepUnsavedText(const UnsavedText &unsaved, QString *cause = nullptr);

// The texts the store holds, for one start to offer. Every file taken is locked for as long as this object
// lives, so that another instance starting meanwhile neither offers nor removes it; a file another instance
// holds is left to it. A file that is no complete record is renamed out of the way ("damaged-...", kept for the
// user) and reported in messages().
class KeptUnsavedTexts
{
public:
    KeptUnsavedTexts();
    ~KeptUnsavedTexts();
    KeptUnsavedTexts(const KeptUnsavedTexts &) = delete;
    KeptUnsavedTexts &operator=(const KeptUnsavedTexts &) = delete;

    const QList<UnsavedText> &texts() const { return m_texts; }
    // One message for each file that could not be read, naming where it is kept now.
    const QStringList &messages() const { return m_messages; }
    // Removes the text's file from the store, once the text is back in a window or the user let it go.
    void remove(qsizetype index);

private:
    QList<UnsavedText> m_texts;
    QList<QString> m_files;
    QList<int> m_locks;
    QStringList m_messages;
};

// The question that offers the texts back, naming each ("" for none).
QString UnsavedTextsQuestion(const QList<UnsavedText> &texts);
// Whether the text goes back into a window on its own file (the file is there and readable); otherwise it opens in
// a new untitled window.
bool UnsavedTextHasItsFile(const UnsavedText &unsaved);
// The name of the new window that holds the text of a file that is gone.
QString UnsavedTextOrphanCaption(const UnsavedText &unsaved);
