#pragma once

#include <QString>
#include <QStringList>

// Typed accessors over the settings store: each preference keeps its section, key, default and stored form
// here, so no caller spells them out. Booleans read True only for exactly "True"; a key that holds the empty
// text reads as the empty text, except for the three separators whose empty text means their default.

// "Editing"/"PreferredUnits", default "em": the unit the length editors start with.
QString GetPreferredUnits();
void SavePreferredUnits(const QString &units);

// "Editors"/"AutoSelectEditors", default 1, stored with a leading blank (" 1", " 0").
int GetAutoSelectEditors();
void SaveAutoSelectEditors(int value);

// "TextEditing"/"TextEditorFont", default "Courier New" (the editor's font fallback finds a monospaced face).
QString GetTextEditorFont();

// "TextEditing"/"TypeAhead", default True.
bool GetTypeAhead();
void SaveTypeAhead(bool on);

// "TextEditing"/"UseShorthands", default False.
bool GetUseShorthands();
void SaveUseShorthands(bool on);

// "Options"/"SetupWizardCompleted", default False.
bool GetSetupWizardCompleted();
void SaveSetupWizardCompleted(bool completed);

// "Options"/"AskToMakeDefaultCSSEditor", default True.
bool GetAskToMakeDefaultCSSEditor();
void SaveAskToMakeDefaultCSSEditor(bool ask);

// The formatting separators ("Formatting" section). The program's line break is LF, so the defaults are
// two line feeds, one line feed and one blank; a stored empty text gives the default back. The first and last
// property separators have no default: they are used as stored, empty included.
QString GetStatementSeparator();
QString GetPropertySeparator();
QString GetSelectorDeclarationSeparator();
QString GetFirstPropertySeparator();
QString GetLastPropertySeparator();
void SaveStatementSeparator(const QString &separator);
void SavePropertySeparator(const QString &separator);
void SaveSelectorDeclarationSeparator(const QString &separator);
void SaveFirstPropertySeparator(const QString &separator);
void SaveLastPropertySeparator(const QString &separator);

// Preview pages ("Preview" section).
// The page shipped with the program: Help_Files/Preview/default.html in the program's data folder.
QString GetDefaultPreviewFile();
// The current preview page when that file exists, else the default page.
QString GetPreviewFile();
void SavePreviewFile(const QString &path);
// The stored list of preview pages ("^^^" list); an empty list reads as the default page alone.
QStringList GetAllPreviewFiles();
void SaveAllPreviewFiles(const QStringList &paths);
// Appends a page unless it is the default page or already listed (exact comparison).
void AddPreviewFile(const QString &path);
// Removes the first equal entry and rewrites the list; clears the current page when it is this one.
void RemovePreviewFile(const QString &path);

// The temporary files of the last preview, recorded for deletion at shutdown.
QString GetLastPreviewHTMLFile();
QString GetLastPreviewCSSFile();
QString GetLastCurrentRulePreviewFile();
void SaveLastPreviewHTMLFile(const QString &path);
void SaveLastPreviewCSSFile(const QString &path);
void SaveLastCurrentRulePreviewFile(const QString &path);
