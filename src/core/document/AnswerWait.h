#pragma once

#include <QPointer>
#include <QString>

#include <optional>

#include "document/DeclarationEditing.h"
#include "document/HeldStatement.h"

class SheetDocument;

// A command that asks the user something first (a statement dialog, the new-statement chooser, a palette's colour,
// font or address dialog, the bar's colour and font dialogs, a wizard) writes the answer into the statement it
// was asked at. The text can change while the user answers: the file read again after another program changed it,
// an edit by another tool. So the statement is held from before the question to after it as an anchor the
// document moves with every change of its text, and the answer goes where the anchor is then, or nowhere, with
// the reason, when that statement is gone. Every such command takes its place from here, never from an offset
// read before it asked.
//
// While a wait lives, the writes of the palettes and the bar into its document go to its statement (see
// placeForDeclarationWrite), whatever rule the caret or the palettes show by then.
// A statement held across a wait for the user, found again after it.
class HeldAcrossWait
{
public:
    virtual ~HeldAcrossWait() = default;
    // The statement held, as it stands in the text now; none, with the reason for the status bar, when it is gone.
    virtual std::optional<CaretStatement> statementNow(QString *why = nullptr) const = 0;
};

class AnswerWait : public HeldAcrossWait
{
public:
    // Holds the statement of the document that holds `place` (the caret, or the place of the rule the palettes
    // show), and the place itself.
    AnswerWait(SheetDocument &document, qsizetype place);
    ~AnswerWait() override;
    AnswerWait(const AnswerWait &) = delete;
    AnswerWait &operator=(const AnswerWait &) = delete;

    // The document asked about; nullptr once it is gone (its window closed meanwhile).
    SheetDocument *document() const;
    // The place held, moved with every change since, while the statement the document finds there is still the
    // one held (its first character never went); none otherwise, with the reason for the status bar.
    std::optional<qsizetype> placeNow(QString *why = nullptr) const;
    // The statement held, as it stands in the text now (see placeNow).
    std::optional<CaretStatement> statementNow(QString *why = nullptr) const override;

    // The innermost wait under way on the document; nullptr when none is.
    static AnswerWait *openOn(const SheetDocument *document);
    // The innermost wait under way on any document; nullptr when none is.
    static AnswerWait *innermost();

private:
    QPointer<SheetDocument> m_document;
    // Begins where the statement's own text begins (after the blanks the first statement carries), and holds
    // the place.
    HeldStatement m_held;
    bool m_noStatement = false;   // asked in a text without statements
};
