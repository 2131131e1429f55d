#pragma once

// The background editor (category editor 2): colour, image, repeat, attachment and position. A `background`
// declaration is read word by word into the five editors; while the group is written as the shorthand (the
// user's setting, or a rule that declares `background`), a change rewrites only its own part of a declared
// `background` (every other word stays as written), or writes `background` from all five and removes the
// longhands it took up. A `background` of several layers shows its last layer (the note says so) and a change
// rewrites that layer alone. Words the editor cannot place and a trailing "!important" are kept and
// written back with the shorthand.

#include <QStringList>

#include "categoryeditors/CategoryEditorForm.h"

class ColorEditor;
class QLabel;
class URLEditor;
class BackgroundPositionEditor;

class BackgroundPropertiesEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit BackgroundPropertiesEditor(QWidget *parent = nullptr);

    bool IsShorthand() const { return m_isShorthand; }
    void SetIsShorthand(bool on) { m_isShorthand = on; }

    ColorEditor *BackgroundColorEditor() const { return m_color; }
    URLEditor *BackgroundImageEditor() const { return m_image; }
    KeywordEditor *BackgroundRepeatEditor() const { return m_repeat; }
    KeywordEditor *BackgroundAttachmentEditor() const { return m_attachment; }
    BackgroundPositionEditor *PositionEditor() const { return m_position; }
    // Says which layer the fields show while the rule's `background` has several; hidden otherwise.
    QLabel *LayerNote() const { return m_layerNote; }

protected:
    void beforeLoad() override;
    bool readDeclaration(const QString &name, const QString &value) override;
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;
    void noteLayers(ValueEditor *editor, const QString &note) override;

private:
    void readShorthand(const QString &value);
    // Shows the note that the image is an image-set(), when it is one.
    void addNote(const QString &note);

    ColorEditor *m_color;
    URLEditor *m_image;
    KeywordEditor *m_repeat;
    KeywordEditor *m_attachment;
    BackgroundPositionEditor *m_position;
    QLabel *m_layerNote;
    bool m_isShorthand = false;
    // What the last `background` declaration held beside the five values.
    QStringList m_unknownWords;
    bool m_important = false;
    // The rule's `background` value as it stands (without its marker), while the rule declares one: a change
    // rewrites only its own part of it.
    QString m_shorthandValue;
    bool m_shorthandDeclared = false;
};
