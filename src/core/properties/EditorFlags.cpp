#include "properties/EditorFlags.h"

EditorFlags &sharedEditorFlags()
{
    static EditorFlags flags;
    return flags;
}
