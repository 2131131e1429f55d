#pragma once

// Registers the background (2), margin and padding (4), page layout (5) and page break (10) editors with the
// palette's editor factory.
void registerBoxCategoryEditors();
