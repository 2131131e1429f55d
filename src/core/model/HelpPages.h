#pragma once

#include <QString>

// The reference pages shipped below Help_Files: information pages in "Info/" and compatibility pages in
// "Compatability/", named the same in both. A feature without a page of its own falls back to the set's
// "index.html".

// The page name of a feature: the selector pages for 0..18 (none for 3, @page), "border.html" for
// 1052..1071, "outline.html" for 1073..1076, the property name and ".html" for any other code from 1000 up;
// "" for codes without a page.
QString HelpPageName(int featureCode);

// The page of the feature in the given set folder (a path ending in "/"): the border and outline pages as
// they are; any other page only when its file exists, else the folder's "index.html".
QString HelpPagePathIn(const QString &setFolder, int featureCode);

QString GetInfoPagePath(int featureCode);
QString GetCompatibilityPagePath(int featureCode);
