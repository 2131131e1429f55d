/*
 * Maps a property code to a string-table entry and splits that entry's text into the code's
 * suggested values. Font-family instead gets the generic families from a fixed entry, followed by
 * whatever the current fonts provider returns. The provider lives in one function-local static
 * shared by every caller, and setting it replaces the previous one.
 */
#include "model/SuggestedValues.h"

#include "model/TextUtils.h"
#include "shell/StringTable.h"

namespace {

// A function-local static is built on first use, so it exists before any caller reads or sets it.
FontsListProvider &fontsProvider()
{
    static FontsListProvider provider;
    return provider;
}

// An inclusive code range [first, last]; ranges are scanned in array order and the first match
// wins.
struct CodeRange {
    int first;
    int last;
    int entry;
};

// Codes (inclusive ranges) and the entry that holds their list.
constexpr CodeRange kEntries[] = {
    {1001, 1001, 1301}, {1002, 1002, 1306}, {1003, 1003, 1330}, {1005, 1006, 1302}, {1008, 1008, 1304},
    {1009, 1009, 1303}, {1010, 1010, 1305}, {1012, 1012, 1308}, {1013, 1013, 1354}, {1016, 1016, 1309},
    {1017, 1017, 1310}, {1018, 1018, 1311}, {1019, 1023, 1312}, {1024, 1028, 1313}, {1029, 1029, 1314},
    {1030, 1037, 1312}, {1040, 1040, 1316}, {1041, 1041, 1315}, {1042, 1042, 1317}, {1043, 1043, 1318},
    {1044, 1044, 1319}, {1045, 1045, 1320}, {1046, 1046, 1321}, {1047, 1047, 1322}, {1048, 1048, 1323},
    {1049, 1049, 1324}, {1050, 1050, 1325}, {1051, 1051, 1326}, {1052, 1052, 1327}, {1059, 1059, 1328},
    {1072, 1072, 1329}, {1073, 1073, 1351}, {1074, 1074, 1328}, {1075, 1075, 1327}, {1077, 1079, 1331},
    {1080, 1081, 1332}, {1083, 1087, 1333}, {1088, 1088, 1334}, {1089, 1089, 1335}, {1090, 1090, 1345},
    {1091, 1091, 1337}, {1092, 1092, 1338}, {1093, 1093, 1339}, {1094, 1094, 1341}, {1095, 1095, 1340},
    {1096, 1096, 1342}, {1097, 1097, 1343}, {1098, 1098, 1344}, {1099, 1099, 1346}, {1100, 1100, 1347},
    {1101, 1101, 1348}, {1102, 1104, 1349}, {1105, 1105, 1350}, {1106, 1106, 1352}, {1107, 1107, 1353},
    {998, 998, 1336},
};

constexpr int kFontFamily = 1011;
constexpr int kImportAddress = 1;

} // namespace

// The two special codes are checked before the table. For example, code 1020 falls in {1019, 1023}
// and gives 1312, while a code in no range gives the fallback 1300.
int ValueKeywordsEntryId(int code)
{
    if (code == kFontFamily || code == kImportAddress)
        return 0;
    for (const CodeRange &range : kEntries) {
        if (code >= range.first && code <= range.last)
            return range.entry;
    }
    return 1300;
}

QStringList GetValueKeywords(int code)
{
    // Font-family must be handled before the lookup, since its entry id is also 0, which would
    // give an empty list.
    if (code == kFontFamily)
        return GetFontFamilySuggestions();
    const int entry = ValueKeywordsEntryId(code);
    if (entry == 0)
        return QStringList();
    return SplitToCollection(LoadResText(entry), QStringLiteral(" "));
}

QStringList LoadGenericFontFamilies()
{
    return SplitToCollection(LoadResText(1307), QStringLiteral("/"));
}

QStringList GetFontFamilySuggestions()
{
    QStringList suggestions = LoadGenericFontFamilies();
    // An empty std::function tests false, so with no provider set only the generic families are
    // returned.
    if (const FontsListProvider &provider = fontsProvider())
        suggestions.append(provider());
    return suggestions;
}

void SetCurrentFontsListProvider(FontsListProvider provider)
{
    fontsProvider() = std::move(provider);
}
