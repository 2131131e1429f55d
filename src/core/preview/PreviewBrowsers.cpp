/*
 * Stores where the preview browsers live and finds a browser when its stored path is gone. The
 * Netscape, Mozilla and Opera slots read their setting under "Preview" with a default found by
 * searching for known program names. Their Get* also checks that the file exists; otherwise it
 * calls the installed BrowserLocator and saves its answer. The IE slot has no default and treats
 * an empty value as valid. The locator is a replaceable callback held in one static. The list of
 * all preview browsers is one setting joined by "^^^".
 */
#include "preview/PreviewBrowsers.h"

#include <QStandardPaths>

#include <utility>

#include "model/TextUtils.h"
#include "shell/SettingsStore.h"
#include "shell/TextFiles.h"

namespace {
const QString kPreview = QStringLiteral("Preview");
const QString kAllPreviewBrowsers = QStringLiteral("AllPreviewBrowsers");
const QString kListSeparator = QStringLiteral("^^^");

BrowserLocator &locator()
{
    // Empty until setBrowserLocator installs one; LocateBrowser checks for that.
    static BrowserLocator l;
    return l;
}

QString stored(const char *key, const QString &defaultLocation)
{
    return GetSetting(kPreview, QString::fromLatin1(key), defaultLocation);
}

void save(const char *key, const QString &path)
{
    SaveSetting(kPreview, QString::fromLatin1(key), path);
}

// A slot's location, asking for the browser while the stored one names no file.
QString located(const char *key, const QString &defaultLocation)
{
    const QString location = stored(key, defaultLocation);
    if (FileExists(location))
        return location;
    const QString answer = LocateBrowser();
    // The answer is saved even when it is empty (no locator, or a cancel), and the next call
    // checks it again.
    save(key, answer);
    return answer;
}
} // namespace

QStringList GetAllPreviewBrowsers()
{
    return SplitToCollection(GetSetting(kPreview, kAllPreviewBrowsers), kListSeparator);
}

void SaveAllPreviewBrowsers(const QStringList &browsers)
{
    SaveSetting(kPreview, kAllPreviewBrowsers, JoinCollection(browsers, kListSeparator));
}

QString DefaultBrowserLocation(const QStringList &programNames, const QStringList &searchFolders)
{
    for (const QString &name : programNames) {
        // With an empty folder list, QStandardPaths::findExecutable searches the system PATH. The
        // first name found wins, so "firefox" goes before "firefox-esr".
        const QString found = QStandardPaths::findExecutable(name, searchFolders);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString DefaultIELocation()
{
    // No search is made, so the IE slot stays empty unless the user sets a program.
    return QString();
}

QString DefaultNetscapeLocation()
{
    return DefaultBrowserLocation({QStringLiteral("seamonkey")});
}

QString DefaultMozillaLocation()
{
    return DefaultBrowserLocation({QStringLiteral("firefox"), QStringLiteral("firefox-esr")});
}

QString DefaultOperaLocation()
{
    return DefaultBrowserLocation({QStringLiteral("opera")});
}

QString GetIELocation()
{
    const QString location = StoredIELocation();
    // Unlike the other slots, an empty location is returned without calling the locator.
    if (location.isEmpty() || FileExists(location))
        return location;
    // The program the user set is gone: ask again; a cancel goes back to the default browser.
    const QString answer = LocateBrowser();
    SaveIELocation(answer);
    return answer;
}

QString GetNetscapeLocation() { return located("NetscapeLocation", DefaultNetscapeLocation()); }
QString GetMozillaLocation() { return located("MozillaLocation", DefaultMozillaLocation()); }
QString GetOperaLocation() { return located("OperaLocation", DefaultOperaLocation()); }

QString StoredIELocation() { return stored("IELocation", DefaultIELocation()); }
QString StoredNetscapeLocation() { return stored("NetscapeLocation", DefaultNetscapeLocation()); }
QString StoredMozillaLocation() { return stored("MozillaLocation", DefaultMozillaLocation()); }
QString StoredOperaLocation() { return stored("OperaLocation", DefaultOperaLocation()); }

void SaveIELocation(const QString &path) { save("IELocation", path); }
void SaveNetscapeLocation(const QString &path) { save("NetscapeLocation", path); }
void SaveMozillaLocation(const QString &path) { save("MozillaLocation", path); }
void SaveOperaLocation(const QString &path) { save("OperaLocation", path); }

BrowserLocator setBrowserLocator(BrowserLocator newLocator)
{
    // Hands back the previous locator so the caller can put it back later.
    return std::exchange(locator(), std::move(newLocator));
}

QString LocateBrowser()
{
    // With no locator installed, the answer is empty, the same as a cancel.
    return locator() ? locator()() : QString();
}

QString BrowserKey(const QString &programPath)
{
    return GetFileName(programPath);
}
