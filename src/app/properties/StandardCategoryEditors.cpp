#include "properties/CategoryEditor.h"
#include "properties/TextStyleEditor.h"
#include "categoryeditors/BoxCategoryEditors.h"
#include "categoryeditors/LayoutCategoryEditors.h"
#include "categoryeditors/DisplayTextCategoryEditors.h"

// The category editors the program ships. Each group of editors offers one function that registers its
// editors with registerCategoryEditor; its call goes in the list below. Self-registering static objects would
// not do: the editors live in a static library, and the linker leaves out every file nothing refers to.
void registerStandardCategoryEditors()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerTextCategoryEditors();   // 0 text style, 1 text
    registerBoxCategoryEditors();    // 2 background, 4 margin and padding, 5 page layout, 10 page break
    registerLayoutCategoryEditors(); // 3 border, 8 advanced layout, 9 user interface
    registerDisplayAndTextCategoryEditors();   // 6 display, 7 advanced text, 12 quotes, 14 content
}
