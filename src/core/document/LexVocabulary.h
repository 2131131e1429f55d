#pragma once

#include <QString>

#include <functional>
#include <memory>

// What the colouring lexer asks of the CSS vocabulary while it scans. Both tests receive texts that are
// already trimmed of whitespace and in lower case.
struct LexVocabulary {
    // True for a known property name.
    std::function<bool(const QString &name)> isPropertyName;
    // True when the value is acceptable for the property (the lexer's value judging).
    std::function<bool(const QString &propertyName, const QString &value)> validPropertyValue;
    // The same for the beginning of a value that goes on past the end of its line. Without it such a beginning
    // is judged by validPropertyValue as if it were the whole value.
    std::function<bool(const QString &propertyName, const QString &value)> validPropertyValueStart;
};

// The program-wide tests every lexer uses unless it was given its own. By default a name is a property when
// current CSS knows it (IsKnownPropertyName: the program's table, custom properties, vendor-prefixed names and
// every property of the CSS syntax data), and a value is judged by the value checker
// (ValidPropertyValueForLexer). An empty function restores the default.
void setLexPropertyNameTest(std::function<bool(const QString &name)> test);
void setLexValidPropertyValue(std::function<bool(const QString &propertyName, const QString &value)> test);

// The program-wide tests (the installed ones, or the defaults above). The texts are trimmed and lower-cased
// here first, so callers may pass them as written.
bool LexIsPropertyName(const QString &name);
bool LexValidPropertyValue(const QString &propertyName, const QString &value);

// The verdicts the default tests keep on this thread (megabytes after colouring a big sheet), taken out and handed
// over to be freed where the caller likes: a closed sheet's values need not stay. They are judged again when asked.
std::shared_ptr<void> ForgetLexVerdicts();

// A vocabulary that forwards to the program-wide tests at each call (so a later install takes effect).
LexVocabulary programLexVocabulary();
