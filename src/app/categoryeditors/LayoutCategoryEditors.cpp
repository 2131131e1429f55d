/*
 * Gives the palette's editor factory one creator per category number; each creator builds its
 * editor under the parent widget it is handed.
 */
#include "categoryeditors/LayoutCategoryEditors.h"

#include "categoryeditors/AdvancedPageLayoutEditor.h"
#include "categoryeditors/BorderPropertiesEditor.h"
#include "categoryeditors/UIPropertiesEditor.h"

void registerLayoutCategoryEditors()
{
    // Nothing is built here: a lambda runs only when the factory calls it for its category.
    registerCategoryEditor(3, [](QWidget *parent) { return new BorderPropertiesEditor(parent); });
    registerCategoryEditor(8, [](QWidget *parent) { return new AdvancedPageLayoutEditor(parent); });
    registerCategoryEditor(9, [](QWidget *parent) { return new UIPropertiesEditor(parent); });
}
