/*
 * Gives the tests a category editor that holds a LengthEditor, ColorEditor, URLEditor and
 * TextDecorationEditor in one widget, each bound by property number to left, color,
 * background-image or text-decoration. Loading, writing, focus and the clipboard all go through
 * the CategoryEditor base. The four public pointers let a test drive each editor's own controls
 * directly.
 */
#pragma once

#include <QWidget>

#include "model/PropertyCodes.h"
#include "properties/CategoryEditor.h"
#include "properties/ColorEditor.h"
#include "properties/LengthEditor.h"
#include "properties/TextDecorationEditor.h"
#include "properties/URLEditor.h"
#include "properties/URLValue.h"

// A category editor built as the real ones are: the four value editors bound to their properties, the
// plain load and write flows of the contract.
class ValueEditorsCategory : public QWidget, public CategoryEditor
{
public:
    explicit ValueEditorsCategory(QWidget *parent) : QWidget(parent)
    {
        length = new LengthEditor(this);
        // The length editor is told to show a sign, so a loaded value such as -2em keeps its
        // minus.
        length->SetShowSign(true);
        colour = new ColorEditor(this);
        url = new URLEditor(this);
        // The URL editor's file filter is the image filter, since it is bound to background-image.
        url->SetFilter(QString::fromLatin1(kImageFileFilter));
        decoration = new TextDecorationEditor(this);
        // The editors are stacked with a 4-pixel gap after each one, so top ends as their summed
        // heights plus 16, and that sets the widget's height.
        int top = 0;
        for (QWidget *w : {static_cast<QWidget *>(length), static_cast<QWidget *>(colour),
                           static_cast<QWidget *>(url), static_cast<QWidget *>(decoration)}) {
            w->move(0, top);
            top += w->height() + 4;
        }
        resize(400, top);
        // Binding goes by the number PropertyNameToNumber gives. Each editor receives its own
        // property's value when a rule loads, and its edits are written under that name.
        bindValueEditor(length, PropertyNameToNumber(QStringLiteral("left")));
        bindValueEditor(colour, PropertyNameToNumber(QStringLiteral("color")));
        bindValueEditor(url, PropertyNameToNumber(QStringLiteral("background-image")));
        bindValueEditor(decoration, PropertyNameToNumber(QStringLiteral("text-decoration")));
    }
    QWidget *asWidget() override { return this; }

    LengthEditor *length;
    ColorEditor *colour;
    URLEditor *url;
    TextDecorationEditor *decoration;
};

