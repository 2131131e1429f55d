#pragma once

// Registers the display (6), advanced text (7), quotes (12) and content (14) editors with the palette's
// editor factory.
void registerDisplayAndTextCategoryEditors();
