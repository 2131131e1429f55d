#pragma once

// The values the user has already written in the front style sheet, offered beside the fixed vocabulary:
// colours for the colour editor and the type-ahead, font families for the font suggestions, URLs for the URL
// editor. Each list is built afresh from the front sheet on every call by the sheet's own GetAllColors,
// GetAllFonts and GetAllURLs, so it never lags behind the text; an empty list when no style sheet window is
// active.

#include <QStringList>

#include <functional>

class qnStyleSheet;

// The model cannot see windows, so whoever owns them says where the front sheet is: the provider returns the
// model of the front style sheet window, or nullptr when no style sheet window is active. Setting it also makes
// the font-family suggestions offer the front sheet's fonts. An empty provider means "no window".
using FrontStyleSheetProvider = std::function<const qnStyleSheet *()>;
void setFrontStyleSheetProvider(FrontStyleSheetProvider provider);

QStringList GetCurrentColorsList();
QStringList GetCurrentFontsList();
QStringList GetCurrentURLsList();
