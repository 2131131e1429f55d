#pragma once

#include <QString>

// The per-user settings store: one string per (section, key) under the application title "Quenlith 3.5",
// kept in an INI file in the user's config folder. Reading a missing key gives the default; a key that exists
// and holds the empty text reads as the empty text. Nothing is ever deleted.
QString GetSetting(const QString &section, const QString &key, const QString &defaultValue = QString());
void SaveSetting(const QString &section, const QString &key, const QString &value);

// The INI file in use. Tests point the store at a temporary file; an empty path goes back to the default.
QString settingsFilePath();
void setSettingsFilePath(const QString &path);
