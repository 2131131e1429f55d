#pragma once

#include <QString>

// The per-user settings store: one string per (section, key) under the application title "Quenlith 3.5",
// kept in an INI file in the user's config folder. Reading a missing key gives the default; a key that exists
// and holds the empty text reads as the empty text. Nothing is ever deleted.
QString GetSetting(const QString &section, const QString &key, const QString &defaultValue = QString());
void SaveSetting(const QString &section, const QString &key, const QString &value);
// For bookkeeping that changes often (the program's temporary files): every reader sees the value at once, but
// it is written to the file with whatever else is waiting about a second later on the event loop (at once
// without one), when the store's file is switched, and when the program ends. Each write to the file costs a
// flush to the disk.
void SaveSettingLater(const QString &section, const QString &key, const QString &value);
void FlushPendingSettings();
// What the user is told when the settings file could not be written (the file itself is left as it was).
QString SettingsNotSavedMessage(const QString &path);

// The INI file in use. Tests point the store at a temporary file; an empty path goes back to the default.
QString settingsFilePath();
void setSettingsFilePath(const QString &path);

// Stored forms shared by every accessor.
//
// Booleans are stored as "True" / "False" and read as True only when the stored text is exactly "True"
// ("true" reads as False). A missing key reads as the given default.
bool GetBooleanSetting(const QString &section, const QString &key, bool defaultValue);
void SaveBooleanSetting(const QString &section, const QString &key, bool value);
QString BooleanText(bool value);

// Numbers "with a leading blank": " 24", " 0", "-1" (a blank stands where a minus sign would).
QString NumberWithLeadingBlank(qint64 value);

// The leading number of a stored text, as a lenient reader of " 24", "-1", " 3.7 px": leading blanks and tabs
// are skipped, then an optional sign, digits, a decimal part and an exponent are read; a text without a leading
// number gives 0. The result is rounded to the nearest integer (halves to even) and clamped to the int range.
int LeadingNumber(const QString &text);
