#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// A settings or layout file that cannot be read whole is never replaced silently: the file as it was is set
// aside under another name, what can be read of it is kept, what could not is reset to its default, and the
// start says so.

// Renames the file to "<name>.damaged-<UTC time>" (a number is added when that name is taken) and answers the
// new path; "" when the file could not be moved (then it is left where it is).
QString SetDamagedFileAside(const QString &path, const QDateTime &when = QDateTime::currentDateTimeUtc());

// What the check of the settings file found and did.
struct SettingsRepair {
    // Where the file as it was now lies; "" when nothing had to change.
    QString setAsidePath;
    // The damaged file, when it could not be moved aside (its folder cannot be written): it is left as it is,
    // unrepaired, so nothing of it is lost.
    QString leftInPlacePath;
    // The file held lines that are no settings (broken sections, stray bytes): they are gone from it.
    bool unreadableLines = false;
    // The settings whose stored text was not in their form, as "Section/Key", now back at their defaults.
    QStringList resetSettings;

    bool changed() const { return unreadableLines || !resetSettings.isEmpty(); }
};

// Checks the settings file in use (settingsFilePath()). A file with lines that are no settings, or known settings
// whose text cannot be read as their form (a truth value, a number), is set aside; the settings file then holds
// every value that could be read, and the unreadable known settings are left out, so they read as their
// defaults. A missing or sound file is left as it is.
SettingsRepair CheckSettingsFile();

// The one message of a start that had to reset something: which settings, whether the window layout, and where
// the damaged files were kept. "" when nothing was reset.
QString SettingsResetMessage(const SettingsRepair &settings, bool layoutReset, const QString &layoutSetAside);
