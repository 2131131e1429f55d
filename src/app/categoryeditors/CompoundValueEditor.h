#pragma once

// What the value editors made of several parts share (background-position, border-spacing, clip, a border
// side, the outline): a frame holding labelled parts, each an ordinary value editor that reports to this
// editor, and the clipboard commands passed on to the part that holds the focus. To its host the compound
// is one value editor.

#include <QGroupBox>
#include <QList>

#include "properties/ValueEditor.h"

class QGridLayout;

class CompoundValueEditor : public QGroupBox, public ValueEditor, public ValueEditorHost
{
    Q_OBJECT
public:
    explicit CompoundValueEditor(const QString &caption, QWidget *parent);

    QWidget *asWidget() override { return this; }

    void Paste() override;
    void Cut() override;
    void Copy() override;

    using ValueEditor::PropertyHasChanged;
    using ValueEditor::PropertyHasFocus;

    // A part of an editor whose parts compose one value (a position's axes, a clip's shape and sides) is good
    // when the value it composes is: no axis of a position is a position by itself.
    std::optional<bool> judgesPart(ValueEditor *part, const QString &value) override;

protected:
    // Places a part in the next row of the frame: the label (none for "") in the first column, the part in
    // the second, or across both without a label. The part reports to this editor.
    template <class Part>
    Part *addPart(const QString &label, const char *objectName)
    {
        auto *part = new Part(this);
        part->setObjectName(QString::fromLatin1(objectName));
        placePart(label, part);
        return part;
    }
    void placePart(const QString &label, ValueEditor *part);

    // The part that holds the focus, or nullptr.
    ValueEditor *focusedPart() const;

    // Whether the parts compose one value of the editor's property (rather than each being its own longhand).
    virtual bool partsComposeOneValue() const { return false; }
    // Every part but the one being typed in painted by the verdict of the value they compose now.
    void repaintParts();

private:
    QGridLayout *m_grid;
    QList<ValueEditor *> m_parts;
};
