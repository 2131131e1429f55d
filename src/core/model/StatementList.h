#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

// The statements of one style sheet text, kept as offsets into that text (which is held implicitly shared, so
// keeping it costs no copy while the caller's string lives on).
//
// Items in text order: every top-level statement runs from the end of the previous one through its terminator and
// all the whitespace after it (the first also carries the whitespace before it), so the top-level items tile the
// text. An @media block is one item, followed at once by one item per inner statement ("copies": they repeat text
// inside the block). Position lookups work on a prefix of the items' lengths by binary search.
class StatementList
{
public:
    enum class Kind : quint8 {
        Statement,    // a top-level statement
        MediaBlock,   // a top-level @media block; `copies` items of kind MediaCopy follow it
        MediaCopy,    // an inner statement of the block before it
    };

    struct Item {
        qsizetype offset = 0;      // where the item's text begins in text()
        qsizetype length = 0;
        // Where the position walk places the item. Top-level items: their own start. Copies: the block's start,
        // plus its header, plus the lengths of the copies before them; this differs from the offset only when
        // text inside the block lies between two copies.
        qsizetype walkStart = 0;
        qsizetype header = 0;      // blocks: the header's length, through the "{" and the whitespace after it
        qsizetype copies = 0;      // blocks: how many copies follow; copies: the index of their block
        Kind kind = Kind::Statement;
        bool braceless = false;    // blocks: the item holds no "{"
    };

    // The result of mapping a position to a statement: a 1-based number (0 = none) and the walk's start value,
    // which is 1 for the first item and 0 when the position lies beyond the last statement.
    struct Hit {
        qsizetype number = 0;
        qsizetype start = 0;
    };

    StatementList() = default;

    // Splits a whole style sheet text (see the .cpp for the rules).
    static StatementList split(const QString &text);
    // A list from given item texts; an item that mentions "@media" (any case) is taken as a block followed by as
    // many copies as its inner statements (never more than the items that follow).
    static StatementList fromItems(const QStringList &items);

    qsizetype count() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const Item &item(qsizetype index) const { return m_items[size_t(index)]; }
    QStringView text(qsizetype index) const;   // 0-based; empty outside the list
    const QString &wholeText() const { return m_text; }
    QStringList toStringList() const;

    Hit find(qsizetype position) const;
    qsizetype nthStart(qsizetype index) const;   // 0-based index; 0 outside the list
    // The first position that find() runs off the end for: the text's end, or, when a block is the last
    // statement, where its copies end (its closing brace).
    qsizetype walkEnd() const;

    // Bytes this list holds beyond the text itself (items and the top-level index).
    qsizetype memoryBytes() const;

private:
    void addTopLevel(qsizetype offset, qsizetype length);
    void addBlockCopies(qsizetype blockIndex);

    QString m_text;
    std::vector<Item> m_items;
    std::vector<qsizetype> m_topLevel;   // indices of the top-level items, in order, for the binary search
};

// The inner statements of one @media block text, as (start, end) offsets into it: each inner rule and each
// comment between them with its trailing whitespace; the block's own closing brace gives none. Also reports,
// through `header`, where the first inner statement may begin (after the first "{" and its whitespace).
void scanMediaBlock(QStringView block, qsizetype *header,
                    const std::function<void(qsizetype start, qsizetype end)> &piece);
