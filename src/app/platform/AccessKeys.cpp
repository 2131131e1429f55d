/*
 * Picks menu access keys so that items built at run time each get one of their own. accessKeyOf
 * reads an existing key while skipping "&&" pairs. withFreeAccessKey escapes literal ampersands
 * and then marks the first character whose lower-case form is not in the shared usedKeys string.
 * giveAccessKeys first records the keys a menu already has, then gives keys to the rest, with the
 * fewest-choice items first.
 */
#include "platform/AccessKeys.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <algorithm>

QChar accessKeyOf(const QString &text)
{
    // The search resumes two characters past each "&&" pair. In "Save && &Quit", the pair at index
    // 5 is skipped, the "&" at 8 is found, and 'q' is returned. A trailing lone "&" returns a null
    // character.
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 2)) {
        if (text.at(at + 1) != QLatin1Char('&'))
            return text.at(at + 1).toLower();
    }
    return QChar();
}

QString withFreeAccessKey(const QString &caption, QString &usedKeys, const QStringList &skipWords)
{
    QString text = caption;
    // Escaping first means each index below refers to the escaped text. An "&" is neither a letter
    // nor a digit, so it is never chosen as a key.
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    const auto isFree = [&](qsizetype i) {
        const QChar c = text.at(i);
        return c.isLetterOrNumber() && !usedKeys.contains(c.toLower());
    };
    const auto startsWord = [&](qsizetype i) { return i == 0 || !text.at(i - 1).isLetterOrNumber(); };
    const auto wordAt = [&](qsizetype i) {
        qsizetype end = i;
        while (end < text.size() && text.at(end).isLetterOrNumber())
            ++end;
        return text.mid(i, end - i);
    };
    const auto take = [&](qsizetype i) {
        // Records the key in lower case so that "F" and "f" count as one key, then inserts "&"
        // before the chosen character.
        usedKeys += text.at(i).toLower();
        return text.left(i) + QLatin1Char('&') + text.mid(i);
    };
    // The first pass tries word starts outside skipWords, and the second tries any word start.
    // With skipWords {"Open"}, "Open File" becomes "Open &File".
    for (bool skipping : {true, false}) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isFree(i) && startsWord(i) && !(skipping && skipWords.contains(wordAt(i), Qt::CaseInsensitive)))
                return take(i);
        }
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isFree(i))
            return take(i);
    }
    return text;
}

void giveAccessKeys(QMenu *menu)
{
    if (!menu)
        return;
    QList<QAction *> items;
    QString used;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QChar key = accessKeyOf(action->text());
        if (key.isNull())
            items << action;
        else
            used += key;
    }
    // The words every item without a key shares tell the items apart least.
    QStringList shared;
    // Keeps, case-insensitively, the words that every keyless item contains. With fewer than two
    // items there is nothing to tell apart, so the list is cleared.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QStringList words = items.at(i)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (i == 0) {
            shared = words;
            continue;
        }
        QStringList kept;
        for (const QString &word : std::as_const(shared))
            if (words.contains(word, Qt::CaseInsensitive))
                kept << word;
        shared = kept;
    }
    if (items.size() < 2)
        shared.clear();
    // The items with the fewest characters to choose from choose first, so a short caption is not left with
    // every one of its letters taken by longer ones.
    const auto choices = [](const QAction *action) {
        QString distinct;
        for (const QChar c : action->text())
            if (c.isLetterOrNumber() && !distinct.contains(c.toLower()))
                distinct += c.toLower();
        return distinct.size();
    };
    // A stable sort keeps menu order among items with equal counts.
    std::stable_sort(items.begin(), items.end(),
                     [&](const QAction *a, const QAction *b) { return choices(a) < choices(b); });
    for (QAction *action : std::as_const(items)) {
        QString caption = action->text();
        // "&&" is turned back into "&" because withFreeAccessKey escapes ampersands again. Without
        // this a literal "&" would double on each call.
        caption.replace(QLatin1String("&&"), QLatin1String("&"));
        action->setText(withFreeAccessKey(caption, used, shared));
    }
}
