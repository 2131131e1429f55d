#include "shell/PaletteInterfaces.h"

// Out-of-line destructors give each interface one home for its type information, so dynamic_cast works across
// the library and the executable.
PropertiesPalette::~PropertiesPalette() = default;
SelectorPalette::~SelectorPalette() = default;
PreviewPalette::~PreviewPalette() = default;
RulePreviewPalette::~RulePreviewPalette() = default;
SupportWatcherPalette::~SupportWatcherPalette() = default;
CompatibilityPalette::~CompatibilityPalette() = default;
InfoPalette::~InfoPalette() = default;
