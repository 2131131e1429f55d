#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>

// A short, fixed list of words asked "is this one of them?" many times over (keyword lists, colour names): a
// text is compared only with the words of its own length, and most texts are turned away by their length
// alone. Exact comparison; the words are kept in the order first given, each once.
class WordSet
{
public:
    WordSet() = default;
    explicit WordSet(const QStringList &words)
    {
        for (const QString &word : words)
            add(word);
    }

    void add(const QString &word)
    {
        if (m_words.contains(word))
            return;
        m_words.append(word);
        m_lengths |= lengthBit(word.size());
    }

    bool contains(QStringView text) const
    {
        if (!(m_lengths & lengthBit(text.size())))
            return false;
        return std::any_of(m_words.begin(), m_words.end(), [text](const QString &w) { return QStringView(w) == text; });
    }

    const QStringList &words() const { return m_words; }

private:
    // Bit n for words of n characters; bit 63 for 63 and more.
    static quint64 lengthBit(qsizetype n) { return quint64(1) << std::min<qsizetype>(n, 63); }

    QStringList m_words;
    quint64 m_lengths = 0;
};
