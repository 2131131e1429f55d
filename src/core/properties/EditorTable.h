#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which category editor edits what. Editors are numbered by their EditorNumber, 0..15; 11, 13 and 15 have a
// name but no control (showing one of them empties the palette).

inline constexpr int kEditorCount = 16;

// The control name of editor n ("TextStylePropertiesEditor", ...), the three without a control included;
// "" outside 0..15.
QString GetPropertiesEditorNameFromNumber(int editorNumber);
// The caption the palette shows for editor n ("Text Style Editor"); "" for 11, 13, 15 and outside 0..15.
QString EditorCaption(int editorNumber);
// True for the editors that have a control: 0..10, 12, 14.
bool EditorHasControl(int editorNumber);
// The caption keys that choose editor n (two for margin and padding; one each for text shadow and printing,
// which have no control; none for 11).
QStringList EditorCaptionKeys(int editorNumber);

// One row of the property table: a CSS property name, the editor that edits it and the PropertyNumber that
// editor is asked to focus (the side shorthands "border-top" ... pass their side's style property, the
// printing margins pass the margins' numbers).
struct PropertyEditorEntry {
    const char *name;
    int editorNumber;
    int propertyNumber;
};
const QList<PropertyEditorEntry> &PropertyEditorMap();

// What a choice by caption or property name resolves to.
struct EditorChoice {
    int editorNumber = 0;
    int propertyNumber = 0;
};

// The palette's EditProperty: the name compared exactly with the caption keys, then with the property
// names; a caption gives its editor and 0, a property its editor and number, anything else editor 0 and 0.
// "text-shadow" is known here (editor 13) though it has no control.
EditorChoice ChooseEditorForProperty(const QString &name);

// The palette's OpenPropertyEditor: the name in lower case against every caption key in lower case and the
// property names (with "marker-offset" for the display editor, without "text-shadow"); nothing on no match.
std::optional<int> EditorForOpenPropertyEditor(const QString &name);

// ---- the property chooser's tables ----

// The fixed rows of the chooser's editor list, sorted.
QStringList ChooserEditorCaptions();

// One category of the chooser's tree: its node key and caption, the editor it opens and the string-table
// entry listing its properties (separated by single blanks).
struct PropertyCategory {
    const char *key;
    const char *caption;
    int editorNumber;
    int entryId;
};
const QList<PropertyCategory> &PropertyCategories();

// The caption of the editor list row that shows a loaded editor (its control name); any other name comes
// back unchanged, and then matches no row. The margin and padding editor maps to "Margin Editor".
QString EditorCaptionForControlName(const QString &controlName);
