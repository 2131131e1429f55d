#include "model/HelpPages.h"

#include <iterator>

#include "model/PropertyCodes.h"
#include "shell/DataFolders.h"
#include "shell/TextFiles.h"

namespace {

constexpr const char *kSelectorPages[] = {
    "index.html",                      // 0 none
    "@import.html",                    // 1
    "@media.html",                     // 2
    nullptr,                           // 3 @page has no page of its own
    "comments.html",                   // 4
    "type_selector.html",              // 5
    "link_selector.html",              // 6
    "class_selector.html",             // 7
    "id_selector.html",                // 8
    "descendent_selector.html",        // 9
    "group_selector.html",             // 10
    "dynamic_selector.html",           // 11
    "language_selector.html",          // 12
    "typographical_selector.html",     // 13
    "generated_content_selector.html", // 14
    "first_child_selector.html",       // 15
    "child_selector.html",             // 16
    "adjacent_sibling_selector.html",  // 17
    "attribute_selector.html",         // 18
    "@font-face.html",                 // 19
    "@charset.html",                   // 20
    "@namespace.html",                 // 21
    "@keyframes.html",                 // 22
    "keyframe_selector.html",          // 23
    "@supports.html",                  // 24
    "@layer.html",                     // 25
    "@container.html",                 // 26
    "@property.html",                  // 27
    "@counter-style.html",             // 28
    "@font-feature-values.html",       // 29
    "@scope.html",                     // 30
    "@starting-style.html",            // 31
    "at-rule.html",                    // 32 any other at-rule
};

bool isBorderCode(int code) { return code >= 1052 && code <= 1071; }
bool isOutlineCode(int code) { return code >= 1073 && code <= 1076; }

QString setFolder(const char *name)
{
    return helpFilesFolder() + u'/' + QLatin1String(name) + u'/';
}

} // namespace

QString HelpPageName(int featureCode)
{
    if (isBorderCode(featureCode))
        return QStringLiteral("border.html");
    if (isOutlineCode(featureCode))
        return QStringLiteral("outline.html");
    if (IsPropertyNumber(featureCode))
        return PropertyNumberToName(featureCode) + QStringLiteral(".html");
    if (featureCode >= 0 && featureCode < int(std::size(kSelectorPages)) && kSelectorPages[featureCode])
        return QLatin1String(kSelectorPages[featureCode]);
    return QString();
}

QString HelpPagePathIn(const QString &folder, int featureCode)
{
    const QString page = HelpPageName(featureCode);
    if (isBorderCode(featureCode) || isOutlineCode(featureCode))
        return folder + page;
    if (!page.isEmpty() && FileExists(folder + page))
        return folder + page;
    return folder + QStringLiteral("index.html");
}

QString GetInfoPagePath(int featureCode)
{
    return HelpPagePathIn(setFolder("Info"), featureCode);
}

QString GetCompatibilityPagePath(int featureCode)
{
    return HelpPagePathIn(setFolder("Compatability"), featureCode);
}
