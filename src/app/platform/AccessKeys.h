#pragma once

// Access keys for menus whose items are made from data (link tables, browsers found on the system, the
// editor's context menu): every item gets one of its own within its menu, chosen from its caption.

#include <QString>
#include <QStringList>

class QMenu;

// The caption with an access key that `usedKeys` (the keys the menu's other items have, lower-case) does not hold
// yet, which is added to it: the first free letter or digit that starts a word (words in `skipWords` only when no
// other word has a free one), else any free letter or digit. An "&" of the caption itself stays a literal "&".
// A caption with no free character gets no key.
QString withFreeAccessKey(const QString &caption, QString &usedKeys, const QStringList &skipWords = {});

// Gives every item of the menu (not its submenus) without an access key one that the menu's other items do not
// have. Words every item shares ("Preview in ...") are not taken while another word has a free letter.
void giveAccessKeys(QMenu *menu);

// The access key of a menu text ("&&" is a literal "&"), lower-case; a null character when it has none.
QChar accessKeyOf(const QString &text);
