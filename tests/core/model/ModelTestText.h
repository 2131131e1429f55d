#pragma once

// Short spellings for the texts and lists the model's test tables are made of.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace modeltest {

inline QString q(const char *s)
{
    return QString::fromUtf8(s);
}

inline QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *s : items)
        out.append(q(s));
    return out;
}

} // namespace modeltest
