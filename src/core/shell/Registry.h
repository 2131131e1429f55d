#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// A small store of typed values under a root, a key path and a value name, in the manner of a system
// registry. It lives in its own "Registry" section of the settings file; nothing here touches the desktop's
// own configuration. Key paths use "\" between their parts and compare without regard to letter case, as do
// value names.

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// Value types that are written and read; any other type is neither written nor read.
constexpr int REG_SZ = 1;
constexpr int REG_BINARY = 3;
constexpr int REG_DWORD = 4;

// Result codes: 0 for success, kRegistryNotFound for a missing key or value, -1 for an unsupported type.
constexpr qint32 kRegistrySuccess = 0;
constexpr qint32 kRegistryNotFound = 2;

// An open key: the key's root and path, valid while the key exists.
struct RegistryKey {
    RegistryRoot root = RegistryRoot::CurrentUser;
    QString path;
};

// Creates the key (and the keys above it); an existing key is left as it is.
void CreateNewKey(RegistryRoot root, const QString &keyPath);
// Opens an existing key; false when there is no such key.
bool OpenKey(RegistryRoot root, const QString &keyPath, RegistryKey *key);
// Opens the key and writes the value; a key that does not exist is not created and nothing is written.
void SetKeyValue(RegistryRoot root, const QString &keyPath, const QString &valueName, const QVariant &value,
                 int valueType);
// A QString for REG_SZ, a qint32 for REG_DWORD, an invalid QVariant when the key or value cannot be read.
QVariant QueryValue(RegistryRoot root, const QString &keyPath, const QString &valueName);
// Writes one value of an open key. 0 without writing for a type other than REG_SZ and REG_DWORD.
qint32 SetValueEx(const RegistryKey &key, const QString &valueName, int valueType, const QVariant &value);
// Reads one value of an open key into `value` (set only on success). -1 for a value of another type.
qint32 QueryValueEx(const RegistryKey &key, const QString &valueName, QVariant &value);

// A program's description: the Name of the desktop entry whose Exec (or TryExec) starts that program, else its
// file name ("" for an empty path). The entries are looked for in the XDG applications folders, or in the
// folders given.
QString GetFileDescription(const QString &programPath);
QString GetFileDescription(const QString &programPath, const QStringList &applicationFolders);
