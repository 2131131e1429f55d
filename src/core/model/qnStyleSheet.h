#pragma once

#include <memory>

#include "model/SelectorType.h"
#include "model/StatementList.h"
#include "model/StyleSheetTextHost.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The parsed view of one style sheet text: its statement list, and the queries that map a character position or a
// statement index to a statement, its selector, its declaration block or one declaration.
//
// Conventions: positions are 0-based offsets into the whole text; statement numbers are 1-based (0 = none); the
// "Nth" accessors take 0-based indexes, except GetPropertiesFromNthStatementAsCollection (1-based number).
// GetStatementStartChar gives 1, not 0, for a position in the first statement; callers wanting the 0-based start
// read 1 as 0. Every position refers to the text as it was at the last CacheStatements.
//
// The text itself lives with the host (the document window's editor); the list keeps the text it last split,
// implicitly shared, so its items are views and no copies.
class qnStyleSheet
{
public:
    qnStyleSheet() = default;

    // ---- the object --------------------------------------------------------------------------------------------
    void setWindow(StyleSheetTextHost *window) { m_window = window; }
    StyleSheetTextHost *Window() const { return m_window; }
    void setStyleSheetText(const QString &text);   // a text of its own, for an instance without a window
    QString File() const { return m_file; }
    void setFile(const QString &path) { m_file = path; }
    // Takes the path as File and has the window load it (the window re-splits); nothing without a window.
    void OpenStyleSheet(const QString &path);

    // The window's text; without a window, the text given to setStyleSheetText (else "").
    QString GetStyleSheetText() const;

    // ---- the statement list ------------------------------------------------------------------------------------
    // Splits the text (the host's text when it is empty) and replaces the statement list.
    void CacheStatements(const QString &text = QString());
    // The same for a text that is the last one split with the characters [from, from + removed) replaced by
    // `added` characters, as its owner knows it from the edit it made.
    void CacheStatementsAfterEdit(const QString &text, qsizetype from, qsizetype removed, qsizetype added);
    // The statement list as texts (made on first use after each split). Setting it takes the items as they are.
    const QStringList &CachedStatements() const;
    void setCachedStatements(const QStringList &statements);
    const StatementList &statements() const { return m_list; }   // offsets and views, without copies
    qsizetype statementCount() const { return m_list.count(); }

    QStringList GetAllStatementsAsText() const;                      // every item trimmed
    const QStringList &GetAllStatementsAsTextUnstripped() const;     // the list itself
    // The inner statements of a block item, as the copies that follow it (an inner block followed by its own).
    static QStringList GetAtMediaStatements(const QString &mediaItem);

    static QString stripLeftWS(QStringView text);
    static QString stripRightWS(QStringView text);
    static bool isWhitespace(QStringView oneCharacter);

    // ---- lookup by position ------------------------------------------------------------------------------------
    qsizetype GetStatementNumber(qsizetype position) const;
    qsizetype GetStatementStartChar(qsizetype position) const;
    qsizetype GetNthStatementStartChar(qsizetype index) const;
    QString getStatementFromSelection(qsizetype position) const;
    QString getPropertyFromSelection(qsizetype position) const;
    QString GetPropertyAtSelection(qsizetype position) const { return getPropertyFromSelection(position); }
    bool CursorInSelector(qsizetype position) const;
    QString getNthStatementAsText(qsizetype index) const;
    QString getNthStatementAsTextUnstripped(qsizetype index) const;
    static QString GetLeadingWhitespace(QStringView text);

    // ---- selectors ---------------------------------------------------------------------------------------------
    static QString ExtractSelector(const QString &statement);
    static int GetSelectorType(QStringView selector);
    QStringList GetAllSelectorsAsText() const;
    QString GetSelectorFromSelection(qsizetype position) const;
    QString GetNthSelector(qsizetype index) const;
    QString GetNthSelectorUnstripped(qsizetype index) const;

    // ---- declaration blocks ------------------------------------------------------------------------------------
    static QString ExtractProperties(const QString &statement);
    static QStringList ExtractPropertiesAsCollection(const QString &statement);   // ";" dropped
    static QStringList GetStatementProperties(const QString &block);              // ";" kept
    QString GetPropertiesFromSelection(qsizetype position) const;
    QStringList GetPropertiesFromNthStatementAsCollection(qsizetype number) const;
    static QString GetPropertyName(const QString &declaration);
    static QString GetPropertyValue(const QString &declaration);

    // ---- values already written in the sheet ------------------------------------------------------------------
    // Each list is kept until what it is read from changes: the colours until the text's revision changes (read
    // afresh on every call when the host cannot tell), the others until the next split.
    QStringList GetAllColors() const;    // what follows each "color: " in the host's text, up to ";" or "}"
    QStringList GetAllFonts() const;     // font-family values, importance cut off, each once
    QStringList GetAllURLs() const;      // values that are URLs (or "none"), each once
    QStringList GetAllClasses() const;   // of each class selector, the text after its first "."
    QStringList GetAllIDs() const;       // of each ID selector, the text after its first "#"

    // The revision of the text the sheet reads: the host's, or that of the sheet's own text.
    std::optional<quint64> textRevision() const;

    // Everything the sheet holds that grows with its text (the statements, their texts, the lists read from them),
    // taken out and handed over, the sheet left empty: a sheet that goes away has them freed elsewhere.
    std::shared_ptr<void> takeTextParts();

private:
    void replaceList(StatementList list);

    struct KeptList {
        bool valid = false;
        quint64 key = 0;   // the text revision or split the items were read from
        QStringList items;
        QHash<QString, QStringList> perStatement;   // what each statement text gave, for the next build
    };
    template <typename Build>
    QStringList keptList(KeptList &kept, std::optional<quint64> key, Build build) const;
    static QStringList colorsInText(const QString &text);

    StyleSheetTextHost *m_window = nullptr;
    std::optional<QString> m_ownText;
    QString m_file;
    StatementList m_list;
    mutable std::optional<QStringList> m_texts;   // CachedStatements made on demand
    quint64 m_ownTextRevision = 0;
    quint64 m_splitCount = 0;   // which split the statement list came from
    mutable KeptList m_colors, m_fonts, m_urls, m_classes, m_ids;
};
