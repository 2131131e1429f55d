/*
 * Registers factories for four category editors under the numbers 6, 7, 12 and 14; each factory
 * builds its editor under the parent it is passed.
 */
#include "categoryeditors/DisplayTextCategoryEditors.h"

#include "categoryeditors/AdvancedTextEditor.h"
#include "categoryeditors/ContentPropertyEditor.h"
#include "categoryeditors/DisplayTypeEditor.h"
#include "categoryeditors/QuotesPropertyEditor.h"

void registerDisplayAndTextCategoryEditors()
{
    registerCategoryEditor(6, [](QWidget *parent) { return new DisplayTypeEditor(parent); });
    registerCategoryEditor(7, [](QWidget *parent) { return new AdvancedTextEditor(parent); });
    registerCategoryEditor(12, [](QWidget *parent) { return new QuotesPropertyEditor(parent); });
    registerCategoryEditor(14, [](QWidget *parent) { return new ContentPropertyEditor(parent); });
}
