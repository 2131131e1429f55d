#pragma once

// Access keys that two controls of one window share while both are on the screen: the first Alt+key goes to one,
// the second to the other, and neither reaches the control the user meant. Controls on different pages of a tab
// widget, a stacked widget or a wizard are never shown together, so they may share a key.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>
#include <QWizardPage>

#include "platform/AccessKeys.h"

namespace accesskeys {

struct Holder {
    QString text;
    QChar key;
    // The pages the holder lies on: (container, page), one per enclosing stack of pages.
    QMap<const QObject *, const QObject *> pages;
};

inline QString describe(const Holder &holder)
{
    return QLatin1Char('"') + holder.text + QLatin1Char('"');
}

// False when the control is hidden on purpose (not merely as a page that is not current) inside the window.
inline bool shownInWindow(const QWidget *widget, const QWidget *window, QMap<const QObject *, const QObject *> *pages)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        if (auto *stack = qobject_cast<const QStackedWidget *>(parent)) {
            pages->insert(stack, w);
            continue;
        }
        if (qobject_cast<const QWizardPage *>(w)) {
            pages->insert(w->window(), w);
            continue;
        }
        if (w->isHidden())
            return false;
    }
    return true;
}

inline QList<Holder> holdersOf(QWidget *window)
{
    QList<Holder> holders;
    const auto add = [&](const QWidget *widget, const QString &text) {
        const QChar key = accessKeyOf(text);
        if (key.isNull())
            return;
        Holder holder{text, key, {}};
        if (shownInWindow(widget, window, &holder.pages))
            holders << holder;
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button, button->text());
        else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            add(label, label->text());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(group, group->title());
        else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    add(tabs, tabs->tabText(i));
        }
    }
    return holders;
}

inline bool shownTogether(const Holder &a, const Holder &b)
{
    for (auto it = a.pages.cbegin(); it != a.pages.cend(); ++it) {
        const auto other = b.pages.constFind(it.key());
        if (other != b.pages.cend() && other.value() != it.value())
            return false;
    }
    return true;
}

// "x: "Re&place with" and "Wra&p around"" for each key that two controls shown together share.
inline QStringList clashes(QWidget *window)
{
    const QList<Holder> holders = holdersOf(window);
    QStringList found;
    for (qsizetype i = 0; i < holders.size(); ++i)
        for (qsizetype k = i + 1; k < holders.size(); ++k)
            if (holders[i].key == holders[k].key && shownTogether(holders[i], holders[k]))
                found << QStringLiteral("%1: %2 and %3").arg(holders[i].key, describe(holders[i]), describe(holders[k]));
    return found;
}

} // namespace accesskeys
