/*
 * Binds category numbers 2, 4, 5 and 10 to lambdas that each create a new editor under the parent
 * widget they are handed, so Qt's parent-child ownership deletes the editor with that parent.
 */
#include "categoryeditors/BoxCategoryEditors.h"

#include "categoryeditors/BackgroundPropertiesEditor.h"
#include "categoryeditors/MarginPaddingEditor.h"
#include "categoryeditors/PageBreakPropertiesEditor.h"
#include "categoryeditors/PageLayoutPropertiesEditor.h"

void registerBoxCategoryEditors()
{
    registerCategoryEditor(2, [](QWidget *parent) { return new BackgroundPropertiesEditor(parent); });
    registerCategoryEditor(4, [](QWidget *parent) { return new MarginPaddingEditor(parent); });
    registerCategoryEditor(5, [](QWidget *parent) { return new PageLayoutPropertiesEditor(parent); });
    registerCategoryEditor(10, [](QWidget *parent) { return new PageBreakPropertiesEditor(parent); });
}
