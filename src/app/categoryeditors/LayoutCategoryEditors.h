#pragma once

// Registers the border (3), advanced layout (8) and user interface (9) editors with the palette's editor
// factory.
void registerLayoutCategoryEditors();
