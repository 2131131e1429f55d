#include "shell/SettingsCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>

#include "shell/FramePlacement.h"
#include "shell/NativePaths.h"
#include "shell/SettingsStore.h"

namespace {

enum class Form { Truth, ExactTruth, Twips, LeadingNumber };

struct KnownSetting {
    const char *section;
    const char *key;
    Form form;
};

// The settings whose stored text has a form that a reader relies on. Free texts (paths, separators, lists) read
// as whatever they hold.
constexpr KnownSetting kKnownSettings[] = {
    {"Settings", "Maximized", Form::Truth},
    {"Settings", "MainLeft", Form::Twips},
    {"Settings", "MainTop", Form::Twips},
    {"Settings", "MainWidth", Form::Twips},
    {"Settings", "MainHeight", Form::Twips},
    {"Editors", "AutoSelectEditors", Form::LeadingNumber},
    {"TextEditing", "TypeAhead", Form::ExactTruth},
    {"TextEditing", "UseShorthands", Form::ExactTruth},
    {"Options", "SetupWizardCompleted", Form::ExactTruth},
    {"Options", "AskToMakeDefaultCSSEditor", Form::ExactTruth},
    {"Preview", "LivePreviewOn", Form::ExactTruth},
};

bool readableAs(Form form, const QString &text)
{
    switch (form) {
    case Form::Truth: {
        bool ok = false;
        TextToBoolean(text, &ok);
        return ok;
    }
    case Form::ExactTruth:
        // "true" is no stored form of this program, but it is plainly meant as a truth value: it is read (as
        // the stored form's reader reads it) rather than reset.
        return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
    case Form::Twips:
        return TwipsFromText(text).has_value();
    case Form::LeadingNumber: {
        static const QRegularExpression number(QStringLiteral("^[ \\t]*[+-]?(\\d|\\.\\d)"));
        return number.match(text).hasMatch();
    }
    }
    return true;
}

// Whether every line of the file is one an INI reader understands: blank, a comment, a whole section header or a
// key with its value (a value may go on over lines that end with a backslash). The text must be UTF-8.
bool linesAreSettings(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return false;
    bool continued = false;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        const bool wasContinued = continued;
        continued = line.endsWith(QLatin1Char('\\'));
        if (wasContinued || trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))
            || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (!trimmed.endsWith(QLatin1Char(']')) || trimmed.size() < 3)
                return false;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals <= 0 || trimmed.left(equals).trimmed().isEmpty())
            return false;
    }
    return true;
}

// A key read out of a damaged file is kept only when it is text a person could have meant.
bool plausibleKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        if (!c.isPrint() || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

// Whether a key and value read back are a setting as this program stores one: a section and a key, both named,
// holding text. A line of a damaged file can read as a key with no name (`=5` reads as "Section/") or as a value
// of no type; written back, such a pair becomes a setting nobody made (`Settings=@Invalid()`).
bool realSetting(const QString &key, const QVariant &value)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == key.size() - 1 || key.indexOf(QLatin1Char('/'), slash + 1) >= 0)
        return false;
    if (!value.isValid())
        return false;
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QStringList || type == QMetaType::QByteArray;
}

QString knownKey(const KnownSetting &setting)
{
    return QString::fromLatin1(setting.section) + QLatin1Char('/') + QString::fromLatin1(setting.key);
}

} // namespace

QString SetDamagedFileAside(const QString &path, const QDateTime &when)
{
    const QString base = path + QStringLiteral(".damaged-") + when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        if (n > 999)
            return QString();
        target = base + QLatin1Char('-') + QString::number(n);
    }
    return QFile::rename(path, target) ? target : QString();
}

SettingsRepair CheckSettingsFile()
{
    SettingsRepair repair;
    const QString path = settingsFilePath();
    // The file as it is, before values waiting to be written go in: writing through the INI reader would
    // already drop the lines it cannot read.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        FlushPendingSettings();
        return repair;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    {
        QSettings readable(path, QSettings::IniFormat);
        repair.unreadableLines = !linesAreSettings(bytes) || readable.status() != QSettings::NoError;
        for (const KnownSetting &setting : kKnownSettings) {
            const QVariant value = readable.value(knownKey(setting));
            if (!value.isValid())
                continue;
            const QString text = value.typeId() == QMetaType::QStringList
                                     ? value.toStringList().join(QStringLiteral(", "))
                                     : value.toString();
            if (!readableAs(setting.form, text))
                repair.resetSettings << knownKey(setting);
        }
    }
    if (!repair.changed()) {
        FlushPendingSettings();
        return repair;
    }

    repair.setAsidePath = SetDamagedFileAside(path);
    if (repair.setAsidePath.isEmpty()) {
        // The file cannot be moved (a read-only folder): it is left as it is, so nothing of it is lost, and the
        // start says so.
        repair.leftInPlacePath = path;
        FlushPendingSettings();
        return repair;
    }
    // What can be read of the file as it was goes into a new one; the unreadable settings are left out, so
    // they read as their defaults.
    QList<QPair<QString, QVariant>> kept;
    {
        QSettings readable(repair.setAsidePath, QSettings::IniFormat);
        const QStringList keys = readable.allKeys();
        for (const QString &key : keys) {
            const QVariant value = readable.value(key);
            if (repair.resetSettings.contains(key) || (repair.unreadableLines && !plausibleKey(key)) ||
                !realSetting(key, value))
                continue;
            kept.append({key, value});
        }
    }
    {
        QSettings store(path, QSettings::IniFormat);
        store.clear();
        for (const auto &[key, value] : std::as_const(kept))
            store.setValue(key, value);
        store.sync();
    }
    FlushPendingSettings();
    return repair;
}

QString SettingsResetMessage(const SettingsRepair &settings, bool layoutReset, const QString &layoutSetAside)
{
    if (!settings.changed() && !layoutReset)
        return QString();
    QStringList what;
    if (layoutReset)
        what << QStringLiteral("the arrangement of the toolbars and palettes (the Standard layout is used)");
    if (!settings.resetSettings.isEmpty())
        what << QStringLiteral("%1 (back to %2)")
                    .arg(settings.resetSettings.join(QStringLiteral(", ")),
                         settings.resetSettings.size() == 1 ? QStringLiteral("its default")
                                                            : QStringLiteral("their defaults"));
    if (settings.unreadableLines)
        what << QStringLiteral("lines of the settings file that are no settings (every setting that could be "
                               "read is kept)");
    const bool repaired = settings.leftInPlacePath.isEmpty() && (!layoutReset || !layoutSetAside.isEmpty());
    QString message = repaired ? QStringLiteral("Quenlith could not read all of its settings and has reset:\n")
                               : QStringLiteral("Quenlith could not read all of its settings:\n");
    for (const QString &item : std::as_const(what))
        message += QStringLiteral("\u2022 ") + item + QLatin1Char('\n');
    QStringList leftInPlace;
    if (!settings.leftInPlacePath.isEmpty())
        leftInPlace << QLatin1Char('"') + ReadablePath(settings.leftInPlacePath) + QLatin1Char('"');
    if (layoutReset && layoutSetAside.isEmpty())
        leftInPlace << QStringLiteral("the layout file");
    if (!leftInPlace.isEmpty())
        message += leftInPlace.size() == 1
                       ? QStringLiteral("\n%1 could not be moved aside (its folder cannot be written), so it is left "
                                        "as it is.").arg(leftInPlace.first())
                       : QStringLiteral("\n%1 could not be moved aside (their folders cannot be written), so they are "
                                        "left as they are.").arg(leftInPlace.join(QStringLiteral(" and ")));
    QStringList kept;
    for (const QString &aside : {settings.setAsidePath, layoutSetAside}) {
        if (!aside.isEmpty())
            kept << QLatin1Char('"') + ReadablePath(aside) + QLatin1Char('"');
    }
    if (!kept.isEmpty())
        message += QStringLiteral("\nThe files as they were are kept as %1.").arg(kept.join(QStringLiteral(" and ")));
    return message.trimmed();
}
