#include "shell/Preferences.h"

#include "shell/TempFiles.h"

#include <QDir>

#include "model/TextUtils.h"
#include "shell/DataFolders.h"
#include "shell/PreviewPageNotice.h"
#include "shell/SettingsStore.h"
#include "shell/TextFiles.h"

namespace {
const QString kEditing = QStringLiteral("Editing");
const QString kEditors = QStringLiteral("Editors");
const QString kTextEditing = QStringLiteral("TextEditing");
const QString kOptions = QStringLiteral("Options");
const QString kFormatting = QStringLiteral("Formatting");
const QString kPreview = QStringLiteral("Preview");
const QString kListSeparator = QStringLiteral("^^^");

QString separatorOrDefault(const QString &key, const QString &defaultWhenEmpty)
{
    const QString stored = GetSetting(kFormatting, key, QString());
    return stored.isEmpty() ? defaultWhenEmpty : stored;
}
} // namespace

QString GetPreferredUnits() { return GetSetting(kEditing, QStringLiteral("PreferredUnits"), QStringLiteral("em")); }
void SavePreferredUnits(const QString &units) { SaveSetting(kEditing, QStringLiteral("PreferredUnits"), units); }

int GetAutoSelectEditors()
{
    return LeadingNumber(GetSetting(kEditors, QStringLiteral("AutoSelectEditors"), NumberWithLeadingBlank(1)));
}
void SaveAutoSelectEditors(int value)
{
    SaveSetting(kEditors, QStringLiteral("AutoSelectEditors"), NumberWithLeadingBlank(value));
}

QString GetTextEditorFont()
{
    return GetSetting(kTextEditing, QStringLiteral("TextEditorFont"), QStringLiteral("Courier New"));
}

bool GetTypeAhead() { return GetBooleanSetting(kTextEditing, QStringLiteral("TypeAhead"), true); }
void SaveTypeAhead(bool on) { SaveBooleanSetting(kTextEditing, QStringLiteral("TypeAhead"), on); }

bool GetUseShorthands() { return GetBooleanSetting(kTextEditing, QStringLiteral("UseShorthands"), false); }
void SaveUseShorthands(bool on) { SaveBooleanSetting(kTextEditing, QStringLiteral("UseShorthands"), on); }

bool GetSetupWizardCompleted() { return GetBooleanSetting(kOptions, QStringLiteral("SetupWizardCompleted"), false); }
void SaveSetupWizardCompleted(bool completed)
{
    SaveBooleanSetting(kOptions, QStringLiteral("SetupWizardCompleted"), completed);
}

bool GetAskToMakeDefaultCSSEditor()
{
    return GetBooleanSetting(kOptions, QStringLiteral("AskToMakeDefaultCSSEditor"), true);
}
void SaveAskToMakeDefaultCSSEditor(bool ask)
{
    SaveBooleanSetting(kOptions, QStringLiteral("AskToMakeDefaultCSSEditor"), ask);
}

QString GetStatementSeparator() { return separatorOrDefault(QStringLiteral("StatementSeparator"), QStringLiteral("\n\n")); }
QString GetPropertySeparator() { return separatorOrDefault(QStringLiteral("PropertySeparator"), QStringLiteral("\n")); }
QString GetSelectorDeclarationSeparator()
{
    return separatorOrDefault(QStringLiteral("SelectorDeclarationSeparator"), QStringLiteral(" "));
}
QString GetFirstPropertySeparator() { return GetSetting(kFormatting, QStringLiteral("FirstPropertySeparator")); }
QString GetLastPropertySeparator() { return GetSetting(kFormatting, QStringLiteral("LastPropertySeparator")); }

void SaveStatementSeparator(const QString &s) { SaveSetting(kFormatting, QStringLiteral("StatementSeparator"), s); }
void SavePropertySeparator(const QString &s) { SaveSetting(kFormatting, QStringLiteral("PropertySeparator"), s); }
void SaveSelectorDeclarationSeparator(const QString &s)
{
    SaveSetting(kFormatting, QStringLiteral("SelectorDeclarationSeparator"), s);
}
void SaveFirstPropertySeparator(const QString &s) { SaveSetting(kFormatting, QStringLiteral("FirstPropertySeparator"), s); }
void SaveLastPropertySeparator(const QString &s) { SaveSetting(kFormatting, QStringLiteral("LastPropertySeparator"), s); }

QString GetDefaultPreviewFile()
{
    return QDir(helpFilesFolder()).filePath(QStringLiteral("Preview/default.html"));
}

QString GetPreviewFile()
{
    const QString stored = GetSetting(kPreview, QStringLiteral("PreviewFile"));
    return FileExists(stored) ? stored : GetDefaultPreviewFile();
}

void SavePreviewFile(const QString &path)
{
    const bool changed = GetSetting(kPreview, QStringLiteral("PreviewFile")) != path;
    SaveSetting(kPreview, QStringLiteral("PreviewFile"), path);
    if (changed)
        emit PreviewPageNotice::instance().changed();
}

QStringList GetAllPreviewFiles()
{
    QStringList pages = SplitToCollection(GetSetting(kPreview, QStringLiteral("AllPreviewFiles")), kListSeparator);
    if (pages.isEmpty())
        pages << GetDefaultPreviewFile();
    return pages;
}

void SaveAllPreviewFiles(const QStringList &paths)
{
    const QString stored = JoinCollection(paths, kListSeparator);
    const bool changed = GetSetting(kPreview, QStringLiteral("AllPreviewFiles")) != stored;
    SaveSetting(kPreview, QStringLiteral("AllPreviewFiles"), stored);
    if (changed)
        emit PreviewPageNotice::instance().changed();
}

void AddPreviewFile(const QString &path)
{
    // The program's own preview copies come and go with their previews: they are never preview documents.
    if (path == GetDefaultPreviewFile() || HasTempFileName(path))
        return;
    QStringList pages = GetAllPreviewFiles();
    if (pages.contains(path))
        return;
    pages << path;
    SaveAllPreviewFiles(pages);
}

void RemovePreviewFile(const QString &path)
{
    QStringList pages = GetAllPreviewFiles();
    pages.removeOne(path);
    SaveAllPreviewFiles(pages);
    if (GetPreviewFile() == path)
        SavePreviewFile(QString());
}

QString GetLastPreviewHTMLFile() { return GetSetting(kPreview, QStringLiteral("LastPreviewHTMLFile")); }
QString GetLastPreviewCSSFile() { return GetSetting(kPreview, QStringLiteral("LastPreviewCSSFile")); }
QString GetLastCurrentRulePreviewFile() { return GetSetting(kPreview, QStringLiteral("LastCurrentRulePreviewFile")); }
// Written with every preview: on idle, with the record of the temporary files.
void SaveLastPreviewHTMLFile(const QString &path) { SaveSettingLater(kPreview, QStringLiteral("LastPreviewHTMLFile"), path); }
void SaveLastPreviewCSSFile(const QString &path) { SaveSettingLater(kPreview, QStringLiteral("LastPreviewCSSFile"), path); }
void SaveLastCurrentRulePreviewFile(const QString &path)
{
    SaveSettingLater(kPreview, QStringLiteral("LastCurrentRulePreviewFile"), path);
}
