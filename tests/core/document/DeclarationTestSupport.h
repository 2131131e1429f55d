#pragma once

#include <gtest/gtest.h>

#include "core/shell/ShellTestSupport.h"   // readable texts in failure messages

#include <QString>

#include "document/CurrentStatementQueries.h"
#include "document/DeclarationEditing.h"
#include "document/FormattingSeparators.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

// The statement at the caret as the window reports it: the model's statement there, with its start offset and
// its text up to its last non-blank character (the first one with the whitespace that opens the text).
inline CaretStatement caretStatementIn(const QString &text, qsizetype caret)
{
    qnStyleSheet sheet;
    sheet.setStyleSheetText(text);
    sheet.CacheStatements(text);
    return CurrentStatementQueries(sheet, text, caret).caretStatement();
}

// A caret given in the text as "|": the text without it, and the offset where it stood.
struct Marked {
    QString text;
    qsizetype caret = 0;
};
inline Marked marked(const QString &withCaret)
{
    Marked m;
    m.caret = withCaret.indexOf(QLatin1Char('|'));
    m.text = withCaret;
    if (m.caret >= 0)
        m.text.remove(m.caret, 1);
    else
        m.caret = 0;
    return m;
}

// The defaults of the program (LF line breaks).
inline FormattingSeparators defaultSeparators()
{
    return FormattingSeparators();
}
