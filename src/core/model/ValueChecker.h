#pragma once

// The one answer to "is this value valid for this CSS property?", asked by the colouring lexer for every value
// it colours, by the value editors after every change and by the style sheet window after certain keys.
//
// A property current CSS defines is judged by its value definition syntax (CssValueSyntax, from mdn-data): a
// value that does not fit is one a browser drops, so it is invalid (five margins, "z-index: 1.5"), save the few
// older forms every browser still reads (named in isLegacyFormBrowsersAccept). What the grammar cannot decide (a
// var(), a vendor's own word) is valid. Any other name is judged by the program's own lenient rules (the value is
// empty, a keyword of the property, a length, URL or colour where the property takes one, or one of the property
// rules below accepts it). It keeps only the verdicts it gave (asked from the user-interface thread alone), never
// throws and changes nothing.
//
// The lexer and the rest of the program ask the same question with one difference: where a font-family list
// is split into families. The lexer splits at "," and everything else at ", " (so a list written without a
// blank after its commas is one family there). Each entry point is a ValueChecker with its separator, and its
// shorthand rules ask their own entry point again, never the other one.

#include <QHash>
#include <QString>

#include "model/CssValueSyntax.h"

class ValueChecker
{
public:
    explicit ValueChecker(QString familySeparator);

    // The entry point for the program's own callers (separator ", ").
    static const ValueChecker &forEditors();
    // The entry point for the colouring lexer (separator ",").
    static const ValueChecker &forLexer();

    const QString &familySeparator() const { return m_familySeparator; }
    // Forgets the verdicts kept so far (a benchmark measures the first colouring of a sheet with it).
    void forgetVerdicts() const
    {
        m_verdicts.clear();
        m_olderVerdicts.clear();
    }

    // Property name and value as written: any letter case, surrounding whitespace allowed.
    bool ValidPropertyValue(const QString &propertyName, const QString &value) const;
    // The same for the beginning of a value that may go on (a value cut off at the end of a line): valid unless
    // no value of the property can begin like this.
    bool ValidPropertyValueStart(const QString &propertyName, const QString &value) const;
    // The same verdict, worked out without looking among the verdicts kept and without keeping it: for a caller
    // that keeps verdicts itself (the colouring).
    bool judgeUnkept(const QString &propertyName, const QString &value, CssValueExtent extent) const;

    // The property rules. They expect the name and value already trimmed and lower-cased, as the entry point
    // hands them over.
    bool isValidTextDecorationValue(const QString &propertyName, const QString &value) const;
    bool isValidFontFamilyValue(const QString &propertyName, const QString &value) const;
    bool isValidBackgroundPositionValue(const QString &propertyName, const QString &value) const;
    bool isValidEdgeValue(const QString &edgeName, const QString &value) const;
    bool isValidFontValue(const QString &propertyName, const QString &value) const;

private:
    struct Property;   // what the checker knows of one property name, worked out once per name
    bool judge(const QString &propertyName, const QString &value, CssValueExtent extent) const;
    // The verdict worked out: the name and value already trimmed and lower-cased (`value` as passed).
    bool verdictOf(QStringView name, const QString &value, QStringView v, CssValueExtent extent) const;
    // The name and value already trimmed and lower-cased (`value` as passed, for the program's own rules).
    bool judgeValue(QStringView name, const QString &value, QStringView v, CssValueExtent extent) const;
    bool isLegacyFormBrowsersAccept(QStringView name, QStringView v, CssValueExtent extent) const;
    static Property describe(const QString &lowerName);
    static const Property &property(QStringView lowerName);
    static Property knownProperty(const char *lowerName);
    // The value as passed: trimmed and lower-cased here.
    bool checkValue(const Property &property, QStringView value) const;
    // The value already trimmed, lower-cased and not empty.
    bool checkNormalized(const Property &property, QStringView value) const;
    bool checkByRules(const Property &property, QStringView value) const;
    // The rules on a trimmed, lower-cased value.
    bool textDecorationRule(QStringView value) const;
    bool fontFamilyRule(QStringView value) const;
    bool backgroundPositionRule(int code, QStringView value) const;
    bool edgeRule(bool border, QStringView value) const;
    bool fontRule(QStringView value) const;

    QString m_familySeparator;
    // Verdicts already given, by extent, name and value (both normalised), in two generations; see judge().
    mutable QHash<QString, bool> m_verdicts;
    mutable QHash<QString, bool> m_olderVerdicts;
};

// What stands after a declaration's value, from its first "!" outside brackets: valid when it is one
// "!important" (any case), blanks and comments allowed around its two parts ("! important", "!/**/important
// /*x*/"). Anything else ("!important !important", "!ie", a word after the marker) makes a browser drop the
// declaration. With `whole` false the text may go on (it ends at a line's end): valid when it can still become
// one.
bool isValidPriority(QStringView text, bool whole = true);

// Whether a declaration of the property may have an empty value (`--x: ;`): only a custom property may; a
// browser drops any other (`font-weight: ;`). The name lower-cased and trimmed.
bool mayHaveEmptyValue(QStringView lowerName);

// The value of a declaration as written after its colon, its priority and comments included: valid when a
// browser keeps the declaration, that is when the value before the priority is valid for the property and not
// empty (mayHaveEmptyValue) and the priority, if any, is valid (isValidPriority). Unlike IsValidPropertyValue,
// which judges what a field holds (an empty field is no fault), this judges a declaration.
bool IsValidDeclarationValue(const QString &propertyName, const QString &valueAsWritten);

// @font-feature-values: whether an at-keyword ("@styleset", any case) opens a block of feature values (the
// grammar's <feature-type> lists them), and whether a value is one of such a block's: one or more integers, none
// negative (`nice-style: 12;`). With CssValueExtent::Start the value may go on past the end of its line.
bool isFeatureValueBlock(QStringView atKeyword);
bool IsValidFeatureValue(const QString &value, CssValueExtent extent = CssValueExtent::Whole);

// The program's entry point: ValueChecker::forEditors().
bool IsValidPropertyValue(const QString &propertyName, const QString &value);
// The lexer's entry point: ValueChecker::forLexer(); the colouring lexer installs it as its value test
// (LexClass.ValidPropertyValue).
bool ValidPropertyValueForLexer(const QString &propertyName, const QString &value);
// The lexer's entry point for a value that goes on past the end of its line.
bool ValidPropertyValueStartForLexer(const QString &propertyName, const QString &value);

// The program entry point's rule procedures (same expectations as the ValueChecker members).
bool IsValidTextDecorationValue(const QString &propertyName, const QString &value);
bool IsValidFontFamilyValue(const QString &propertyName, const QString &value);
bool IsValidBackgroundPositionValue(const QString &propertyName, const QString &value);
bool IsValidEdgeValue(const QString &edgeName, const QString &value);
bool IsValidFontValue(const QString &propertyName, const QString &value);

// The font-style step of the font shorthand, shared by both entry points: true for a (lower-cased) token that
// is one of the font-style keywords, "normal", "italic", "oblique" or "inherit".
bool IsValidFontStyleValue(const QString &token);

// True for an optionally signed decimal number with optional fraction and exponent ("10", "-1.5", ".5",
// "2e3"); no blanks, no thousands separators, always "." as the decimal point whatever the locale.
bool isNumericText(const QString &text);
