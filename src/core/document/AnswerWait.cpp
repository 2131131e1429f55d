#include "document/AnswerWait.h"

#include "document/SheetDocument.h"
#include "shell/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

// The waits under way, the innermost last.
std::vector<AnswerWait *> &openWaits()
{
    static std::vector<AnswerWait *> waits;
    return waits;
}

// Where the statement's own text begins: after the blanks it carries before it (the first statement carries
// those that open the text).
qsizetype ownStart(const QString &text, const CaretStatement &statement)
{
    return std::min(CssScan::firstNonBlankFrom(text, statement.start), std::max(statement.start, statement.end()));
}

} // namespace

AnswerWait::AnswerWait(SheetDocument &document, qsizetype place) : m_document(&document)
{
    const QString text = document.text();
    place = std::clamp<qsizetype>(place, 0, text.size());
    m_noStatement = document.statements().statementCount() == 0;
    m_held.hold(m_noStatement ? place : ownStart(text, document.statementAt(place)), place);
    document.addAnchor(&m_held);
    openWaits().push_back(this);
}

AnswerWait::~AnswerWait()
{
    if (m_document)
        m_document->removeAnchor(&m_held);
    std::vector<AnswerWait *> &waits = openWaits();
    waits.erase(std::remove(waits.begin(), waits.end(), this), waits.end());
}

SheetDocument *AnswerWait::document() const
{
    return m_document.data();
}

std::optional<qsizetype> AnswerWait::placeNow(QString *why) const
{
    const auto refuse = [why](int entry) -> std::optional<qsizetype> {
        if (why)
            *why = LoadResText(entry);
        return std::nullopt;
    };
    if (!m_document)
        return refuse(1641);
    SheetDocument &document = *m_document;
    // Asked where no statement was (an empty text), the answer goes where the place is now.
    if (m_noStatement)
        return std::clamp<qsizetype>(m_held.inside(), 0, document.text().size());
    if (m_held.isLost() || document.statements().statementCount() == 0)
        return refuse(1640);
    if (ownStart(document.text(), document.statementAt(m_held.inside())) != m_held.start())
        return refuse(1640);
    return m_held.inside();
}

std::optional<CaretStatement> AnswerWait::statementNow(QString *why) const
{
    const std::optional<qsizetype> place = placeNow(why);
    if (!place)
        return std::nullopt;
    return m_document->statementAt(*place);
}

AnswerWait *AnswerWait::openOn(const SheetDocument *document)
{
    const std::vector<AnswerWait *> &waits = openWaits();
    for (auto wait = waits.rbegin(); wait != waits.rend(); ++wait) {
        if ((*wait)->m_document == document)
            return *wait;
    }
    return nullptr;
}

AnswerWait *AnswerWait::innermost()
{
    const std::vector<AnswerWait *> &waits = openWaits();
    return waits.empty() ? nullptr : waits.back();
}
