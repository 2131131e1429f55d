#include "shell/WindowCaptions.h"

namespace {
const QString kApart = QStringLiteral(" \u2014 ");

// The folders of the path, nearest last ("/a/b/c.css" gives a, b).
QStringList foldersOf(const QString &file)
{
    QStringList parts = file.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        parts.removeLast();
    return parts;
}

QString lastFolders(const QStringList &folders, qsizetype count)
{
    return folders.mid(std::max<qsizetype>(0, folders.size() - count)).join(QLatin1Char('/'));
}
} // namespace

QStringList DistinctWindowCaptions(const QList<WindowName> &windows)
{
    QStringList captions;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const WindowName &window = windows[i];
        QList<QStringList> others;
        for (qsizetype j = 0; j < windows.size(); ++j)
            if (j != i && windows[j].name == window.name)
                others << foldersOf(windows[j].file);
        if (others.isEmpty() || window.file.isEmpty()) {
            captions << window.name;
            continue;
        }
        const QStringList folders = foldersOf(window.file);
        qsizetype count = 1;
        for (; count < folders.size(); ++count) {
            const QString mine = lastFolders(folders, count);
            bool apart = true;
            for (const QStringList &other : std::as_const(others))
                apart = apart && lastFolders(other, count) != mine;
            if (apart)
                break;
        }
        const QString where = lastFolders(folders, count);
        captions << (where.isEmpty() ? window.name : window.name + kApart + where);
    }
    return captions;
}

QString ElideMiddle(const QString &text, qsizetype maxChars)
{
    if (text.size() <= maxChars || maxChars < 3)
        return text;
    qsizetype head = (maxChars - 1) / 2;
    qsizetype tail = maxChars - 1 - head;
    if (head > 0 && text[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && text[text.size() - tail].isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}
