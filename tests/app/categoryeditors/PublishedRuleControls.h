#pragma once

// What the tests of the category editors on published rules share: finding a control by name, choosing a list
// entry as a mouse click does, and a published rule by its source.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <string_view>

#include "PublishedRules.h"

// Thrown where a control a case reaches for is missing: the case stops there, reported as a failure, and
// nothing is called through a null pointer.
struct MissingControl : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

template <class T>
T *part(QWidget *in, const char *name)
{
    T *found = in ? in->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found) {
        ADD_FAILURE() << "no control " << name;
        throw MissingControl(std::string("no control ") + name);
    }
    return found;
}

inline void choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The text of a rule of the published table by its source.
inline QString ruleOf(const char *source)
{
    for (const PublishedRule &rule : kPublishedRules) {
        if (std::string_view(rule.source) == source)
            return QString::fromUtf8(rule.text);
    }
    ADD_FAILURE() << "no published rule " << source;
    return QString();
}
