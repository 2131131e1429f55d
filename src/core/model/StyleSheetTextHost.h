#pragma once

#include <QString>

#include <optional>

// What a style sheet model needs of the document that owns it: the editor's whole current text, and loading
// a file into the editor (which then has the model re-split it). The document window implements this; the model
// keeps no copy of the text of its own between splits.
class StyleSheetTextHost
{
public:
    virtual ~StyleSheetTextHost() = default;
    virtual QString GetText() const = 0;
    // Reads the file into the editor as the whole text and re-splits the statements. Hosts that cannot load
    // files (a wizard's private text, tests) keep this default, which does nothing.
    virtual void LoadContent(const QString &path) { Q_UNUSED(path); }
    // A number that changes whenever the text changes, so that what was read from the text can be kept until
    // then; none when the host cannot tell (everything is then read afresh on each call).
    virtual std::optional<quint64> textRevision() const { return std::nullopt; }
};
