#include "document/DocumentDeclarationWrites.h"

#include "document/AnswerWait.h"
#include "document/CurrentStatementQueries.h"
#include "document/SheetDocument.h"
#include "document/StatementCommandsFlow.h"
#include "model/CssTokens.h"
#include "model/SelectorType.h"
#include "model/qnStyleSheet.h"
#include "model/TextUtils.h"
#include "shell/TextFiles.h"
#include "shell/StringTable.h"

namespace {

// The statement commands' declaration editing, run on the document: its edits are the document's own, into
// the rule at a place fixed before the write.
class DocumentWriteTarget final : public StatementCommandTarget
{
public:
    DocumentWriteTarget(SheetDocument &document, qsizetype place, const DeclarationWriteOptions &options)
        : m_document(document), m_place(place), m_options(options)
    {
    }
    QString commandText() const override { return m_document.text(); }
    CaretStatement caretStatement() const override { return m_document.statementAt(m_place); }
    QString documentLineBreak() const override { return m_options.lineBreak; }
    void replaceText(const QString &text, qsizetype start, qsizetype end) override
    {
        TextEdit edit;
        edit.start = start;
        edit.end = qMax(start, end);
        edit.text = text;
        m_document.apply(edit);
    }
    void setSelection(qsizetype start, qsizetype end) override
    {
        m_document.setSelection({start, end});
        m_selection = {start, end};
    }
    void showStatusMessage(const QString &text) override { m_message = text; }
    std::function<bool(char32_t)> heldCharacters() const override { return m_options.heldCharacters; }

    QString message() const { return m_message; }
    std::optional<std::pair<qsizetype, qsizetype>> selection() const { return m_selection; }

private:
    SheetDocument &m_document;
    qsizetype m_place;
    const DeclarationWriteOptions &m_options;
    QString m_message;
    std::optional<std::pair<qsizetype, qsizetype>> m_selection;
};

} // namespace

std::optional<qsizetype> placeForDeclarationWrite(SheetDocument &document, QString *why)
{
    // The place is looked for in the statements of the text as it is now.
    const qnStyleSheet &statements = document.statements();
    std::optional<qsizetype> place;
    if (const AnswerWait *wait = AnswerWait::openOn(&document)) {
        // The answer of a dialog goes to the rule it was opened on, moved with the text, whatever rule the caret
        // or the palettes are in by now.
        place = wait->placeNow(why);
        if (!place)
            return std::nullopt;
    } else if (!document.heldRule().isHeld()) {
        const qsizetype caret = document.selection().start();
        document.holdRule(document.statementAt(caret).start, caret);
        place = caret;
    } else if (document.heldRuleFound()) {
        place = document.heldRule().inside();
    }
    if (!place) {
        if (why)
            *why = QStringLiteral("The rule the palettes show is no longer in the text (it was removed or changed): "
                                  "nothing was written. Click into the rule to change it.");
        return std::nullopt;
    }
    // The one answer to whether the statement takes properties, whichever view or command asks to write.
    const QString none;
    if (CurrentStatementQueries(statements, none, *place).ruleDeclarations())
        return place;
    if (why)
        *why = whyNoPropertiesAt(document, *place);
    return std::nullopt;
}

DeclarationWriteOptions writeOptionsOf(const SheetDocument &document)
{
    DeclarationWriteOptions options;
    options.lineBreak = document.store().lineBreak();
    const TextFileFormat format = document.fileFormat();
    const bool unicode = format.converter.isEmpty() && format.encoding != TextEncoding::Windows1252;
    if (!unicode) {
        options.heldCharacters = [format](char32_t c) {
            return EncodeText(QString::fromUcs4(&c, 1), format.encoding, nullptr, format.converter).has_value();
        };
    }
    return options;
}

DeclarationWriteOutcome writeDeclaration(SheetDocument &document, DeclarationWriteKind kind, const QString &name,
                                         const QString &value, const std::optional<DeclarationWriteOptions> &options)
{
    DeclarationWriteOutcome outcome;
    const std::optional<qsizetype> place = placeForDeclarationWrite(document, &outcome.message);
    if (!place)
        return outcome;
    outcome.reachedRule = true;
    const DeclarationWriteOptions used = options ? *options : writeOptionsOf(document);
    DocumentWriteTarget target(document, *place, used);
    {
        SheetDocument::OwnWrite own(document);
        document.beginStep();
        if (kind == DeclarationWriteKind::Remove)
            runRemovePropertyFromCurrentStatement(target, name);
        else
            runChangeCurrentProperty(target, name, value, kind == DeclarationWriteKind::MoveToEnd);
        document.endStep();
    }
    outcome.message = target.message();
    outcome.selection = target.selection();
    document.noteDeclarationWritten(name, kind == DeclarationWriteKind::Remove ? QString() : value);
    return outcome;
}

namespace {

// Why a place holds no properties a palette or the bar could write, decided in one order for every view and
// writer, so the note a view shows and the reason a refused write gives name the same thing: a block of
// descriptors before a block of rules (an @font-feature-values block holds blocks of descriptors, no rules).
struct NoProperties {
    enum Kind { Descriptors, BlockOfRules, PrintedPage, UnknownAtRule, NoRule } kind = NoRule;
    QString name;   // the at-rule named: the block of descriptors, the block of rules, the unknown at-rule
};

NoProperties noPropertiesAt(const qnStyleSheet &statements, qsizetype place)
{
    const QString none;
    const CurrentStatementQueries queries(statements, none, place);
    if (QString descriptors = queries.descriptorBlockAtCaret(); !descriptors.isEmpty())
        return {NoProperties::Descriptors, std::move(descriptors)};
    if (queries.caretOnBlock())
        return {NoProperties::BlockOfRules, GetFirstWord(statements.GetSelectorFromSelection(place))};
    // An @page rule's margins and size describe the printed page, not an element: no editor writes them.
    if (queries.GetCurrentSelectorType() == SelectorType::Page)
        return {NoProperties::PrintedPage, QString()};
    if (queries.GetCurrentSelectorType() == SelectorType::AtRule) {
        // Named as written, escapes and all (`@media\ print`): its at-keyword.
        const QString selector = statements.GetSelectorFromSelection(place);
        const CssToken keyword = CssTokenizer(selector).next();
        return {NoProperties::UnknownAtRule, selector.first(keyword.end)};
    }
    return {};
}

} // namespace

QString whyNoPropertiesAt(SheetDocument &document, qsizetype place)
{
    const NoProperties why = noPropertiesAt(document.statements(), place);
    switch (why.kind) {
    case NoProperties::Descriptors: return FormatResText(LoadResText(1626), why.name);
    case NoProperties::BlockOfRules: return FormatResText(LoadResText(1627), why.name);
    case NoProperties::PrintedPage: return LoadResText(1629);
    case NoProperties::UnknownAtRule: return FormatResText(LoadResText(1644), why.name);
    case NoProperties::NoRule: break;
    }
    return LoadResText(1628);
}

QString noPropertiesNoteAt(const SheetDocument &document, qsizetype place)
{
    const NoProperties why = noPropertiesAt(document.modelAsItStands(), place);
    switch (why.kind) {
    case NoProperties::Descriptors:
        return QStringLiteral("%1 holds descriptors, not properties of elements: its descriptors are changed in "
                              "the text.")
            .arg(why.name);
    case NoProperties::BlockOfRules:
        return QStringLiteral("The caret is on a block of rules (%1): it holds no declarations of its own. Put the "
                              "caret in a rule inside the block to see and change that rule's properties.")
            .arg(why.name);
    case NoProperties::PrintedPage: return LoadResText(1629);
    case NoProperties::UnknownAtRule:
        return QStringLiteral("%1 is an at-rule this program does not know: what its declarations do is unknown, so "
                              "the palettes write none there. Change them in the text.")
            .arg(why.name);
    case NoProperties::NoRule: break;
    }
    return QString();
}
