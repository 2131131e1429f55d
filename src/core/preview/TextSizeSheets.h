#pragma once

#include <QString>

// The text size of the info and compatibility pages. Every page of a set links its set's text-size style
// sheet, whose first declaration sets the size ("body { font-size: 1em; }"). The installed sheets are never
// written: the zoom commands keep the user's own copy of each sheet in a per-user folder, which the palettes
// lay over the installed one.

enum class ZoomDirection { In, Out };

// The size one step larger or smaller on the scale .6em .. 1.5em: "" where the scale ends (no change); any
// size off the scale gives "1em" either way. The value is compared trimmed.
QString NextTextSize(const QString &value, ZoomDirection direction);

// The size the sheet's first declaration holds, trimmed: the text between the first ":" and the first ";";
// "" when there is no such declaration (no ":", no ";", or a ";" before the ":").
QString TextSizeOfSheet(const QString &sheetText);

// The sheet with its first declaration's value replaced by the next size (": " and the new value in place of
// the whole old value); "" when nothing changes: no ":", no ";" or one before the ":", or the end of the scale.
QString ZoomTextSizeSheetText(const QString &sheetText, ZoomDirection direction);

// A set of pages: the installed text-size sheet and the user's own copy of it.
struct TextSizeSheet {
    QString installedPath;
    QString userPath;

    // The text that applies: the user's copy when there is one, else the installed sheet ("" when neither).
    QString text() const;
    // Whether the user has changed the size (the user's copy exists).
    bool hasUserCopy() const;
    // Steps the size and writes the user's copy; false when nothing changed or the copy could not be written
    // (the installed sheet is never touched).
    bool zoom(ZoomDirection direction) const;
};

// The sheets of the info pages (Help_Files/Info/feature_info.css) and the compatibility pages
// (Help_Files/Compatability/browser_info.css), the user's copies below the per-user data folder.
TextSizeSheet InfoTextSizeSheet();
TextSizeSheet CompatibilityTextSizeSheet();

// The folder of the user's copies: <per-user data folder>/TextSize unless another is set ("" restores it).
QString userTextSizeFolder();
void setUserTextSizeFolder(const QString &folder);
