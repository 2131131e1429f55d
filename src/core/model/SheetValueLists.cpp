/*
 * Keeps one process-wide provider for the front style sheet and builds colour, font and URL lists
 * from the sheet it returns, empty when it returns nullptr or none is set; setting it also
 * registers GetCurrentFontsList as the fonts provider.
 */
#include "model/SheetValueLists.h"

#include "model/SuggestedValues.h"
#include "model/qnStyleSheet.h"

namespace {

FrontStyleSheetProvider &frontProvider()
{
    static FrontStyleSheetProvider provider;
    return provider;
}

const qnStyleSheet *frontStyleSheet()
{
    const FrontStyleSheetProvider &provider = frontProvider();
    // An empty provider is tested first, since calling an empty std::function throws.
    return provider ? provider() : nullptr;
}

} // namespace

void setFrontStyleSheetProvider(FrontStyleSheetProvider provider)
{
    frontProvider() = std::move(provider);
    SetCurrentFontsListProvider(&GetCurrentFontsList);
}

QStringList GetCurrentColorsList()
{
    const qnStyleSheet *sheet = frontStyleSheet();
    return sheet ? sheet->GetAllColors() : QStringList();
}

QStringList GetCurrentFontsList()
{
    const qnStyleSheet *sheet = frontStyleSheet();
    return sheet ? sheet->GetAllFonts() : QStringList();
}

QStringList GetCurrentURLsList()
{
    const qnStyleSheet *sheet = frontStyleSheet();
    return sheet ? sheet->GetAllURLs() : QStringList();
}
