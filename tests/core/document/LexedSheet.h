#pragma once

#include <QString>

#include <vector>

// The colouring lexer's tokens of a whole text, scanned line by line as the editor does, as offsets into the
// text (line breaks are in no token). Kept apart from the lexer's own header, whose token type shares its name
// with the tokenizer's.
struct LexedToken {
    qsizetype start = 0;
    qsizetype end = 0;
    int kind = 0;
    bool comment = false;
    bool structure = false;   // a brace, or a ":" or ";" of a declaration block
};
std::vector<LexedToken> lexWholeText(const QString &text);
