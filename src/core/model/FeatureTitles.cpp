#include "model/FeatureTitles.h"

#include "model/PropertyCodes.h"
#include "preview/BrowserSupport.h"

QString GetSelectorTypeName(int selectorType)
{
    switch (selectorType) {
    case 1: return QStringLiteral("@import Rule");
    case 2: return QStringLiteral("@media Rule");
    case 4: return QStringLiteral("Comments");
    case 5: return QStringLiteral("Type Selector");
    case 6: return QStringLiteral("Link Selector");
    case 7: return QStringLiteral("Class Selector");
    case 8: return QStringLiteral("ID Selector");
    case 9: return QStringLiteral("Descendant Selector");
    case 10: return QStringLiteral("Group Selector");
    case 11: return QStringLiteral("Dynamic Selector");
    case 12: return QStringLiteral("Language Selector");
    case 13: return QStringLiteral("Typographical Selector");
    case 14: return QStringLiteral("Generated Content Selector");
    case 15: return QStringLiteral("First Child Selector");
    case 16: return QStringLiteral("Child Selector");
    case 17: return QStringLiteral("Adjacent Sibling Selector");
    case 18: return QStringLiteral("Attribute Selector");
    case 19: return QStringLiteral("@font-face Rule");
    case 20: return QStringLiteral("@charset Rule");
    case 21: return QStringLiteral("@namespace Rule");
    case 22: return QStringLiteral("@keyframes Rule");
    case 23: return QStringLiteral("Keyframe Selector");
    case 24: return QStringLiteral("@supports Rule");
    case 25: return QStringLiteral("@layer Rule");
    case 26: return QStringLiteral("@container Rule");
    case 27: return QStringLiteral("@property Rule");
    case 28: return QStringLiteral("@counter-style Rule");
    case 29: return QStringLiteral("@font-feature-values Rule");
    case 30: return QStringLiteral("@scope Rule");
    case 31: return QStringLiteral("@starting-style Rule");
    case 32: return QStringLiteral("At-Rule");
    default: return QStringLiteral("Contents");
    }
}

QString GetInfoItemTitle(int featureCode)
{
    return featureCode < 1000 ? GetSelectorTypeName(featureCode) : PropertyNumberToName(featureCode);
}

int SupportLevelOfEntry(const QString &entry)
{
    const QStringView ending = QStringView(entry).right(2);
    qsizetype i = 0;
    while (i < ending.size() && ending.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < ending.size() && (ending.at(i) == u'-' || ending.at(i) == u'+')) {
        negative = ending.at(i) == u'-';
        ++i;
    }
    int level = 0;
    for (; i < ending.size() && ending.at(i).unicode() >= u'0' && ending.at(i).unicode() <= u'9'; ++i)
        level = level * 10 + (ending.at(i).unicode() - u'0');
    return negative ? -level : level;
}

QList<BrowserSupportRow> BuildBrowserSupportRows(int featureCode, const QStringList &targets,
                                                 const SupportWarningsReader &warningsOf)
{
    const QString title = GetInfoItemTitle(featureCode);
    QList<BrowserSupportRow> rows;
    rows.reserve(targets.size());
    for (const QString &browser : targets) {
        BrowserSupportRow row{browser, 0};
        if (warningsOf) {
            for (const QString &entry : warningsOf(browser)) {
                if (entry.startsWith(title)) {
                    row.level = SupportLevelOfEntry(entry);
                    break;
                }
            }
        }
        rows.append(row);
    }
    return rows;
}

QList<BrowserSupportRow> BuildBrowserSupportRows(int featureCode)
{
    return BuildBrowserSupportRows(featureCode, GetTargetBrowsers(), &GetSupportWarnings);
}
