#include "properties/EditorTable.h"

#include <array>

namespace {
struct EditorRow {
    const char *controlName;
    const char *caption;   // "" without a control
    QStringList keys;
};

const std::array<EditorRow, kEditorCount> &editorRows()
{
    static const std::array<EditorRow, kEditorCount> rows{{
        {"TextStylePropertiesEditor", "Text Style Editor", {QStringLiteral("Text Style Editor")}},
        {"TextPropertiesEditor", "Text Editor", {QStringLiteral("Text Editor")}},
        {"BackgroundPropertiesEditor", "Background Editor", {QStringLiteral("Background Editor")}},
        {"BorderPropertiesEditor", "Border Editor", {QStringLiteral("Border Editor")}},
        {"MarginPaddingEditor", "Margin and Padding Editor",
         {QStringLiteral("Margin Editor"), QStringLiteral("Padding Editor")}},
        {"PageLayoutPropertiesEditor", "Page Layout Editor", {QStringLiteral("Page Layout Editor")}},
        {"DisplayTypeEditor", "Display Type Editor", {QStringLiteral("Display Type Editor")}},
        {"AdvancedTextEditor", "Advanced Text Editor", {QStringLiteral("Advanced Text Editor")}},
        {"AdvancedPageLayoutEditor", "Advanced Layout Editor", {QStringLiteral("Advanced Layout Editor")}},
        {"UIPropertiesEditor", "User Interface Editor", {QStringLiteral("User Interface Editor")}},
        {"PageBreakPropertiesEditor", "Page Break Editor", {QStringLiteral("Page Break Editor")}},
        {"CounterPropertiesEditor", "", {}},
        {"QuotesPropertyEditor", "Quotes Editor", {QStringLiteral("Quotes Editor")}},
        {"TextShadowPropertyEditor", "", {QStringLiteral("Text Shadow Editor")}},
        {"ContentPropertyEditor", "Content Editor", {QStringLiteral("Content Editor")}},
        {"PrintPropertiesEditor", "", {QStringLiteral("Printing Editor")}},
    }};
    return rows;
}

bool inRange(int n)
{
    return n >= 0 && n < kEditorCount;
}
} // namespace

QString GetPropertiesEditorNameFromNumber(int editorNumber)
{
    return inRange(editorNumber) ? QString::fromLatin1(editorRows()[editorNumber].controlName) : QString();
}

QString EditorCaption(int editorNumber)
{
    return inRange(editorNumber) ? QString::fromLatin1(editorRows()[editorNumber].caption) : QString();
}

bool EditorHasControl(int editorNumber)
{
    return inRange(editorNumber) && editorNumber != 11 && editorNumber != 13 && editorNumber != 15;
}

QStringList EditorCaptionKeys(int editorNumber)
{
    return inRange(editorNumber) ? editorRows()[editorNumber].keys : QStringList();
}

const QList<PropertyEditorEntry> &PropertyEditorMap()
{
    static const QList<PropertyEditorEntry> map{
        {"color", 0, 1004}, {"font-family", 0, 1011}, {"font-size", 0, 1001}, {"font-style", 0, 1012},
        {"font-weight", 0, 1002}, {"font-stretch", 0, 1042}, {"text-decoration", 0, 1013},

        {"letter-spacing", 1, 1005}, {"word-spacing", 1, 1006}, {"text-align", 1, 1010},
        {"vertical-align", 1, 1008}, {"text-indent", 1, 1007}, {"line-height", 1, 1009},

        {"background-color", 2, 1015}, {"background-image", 2, 1003}, {"background-attachment", 2, 1017},
        {"background-repeat", 2, 1016}, {"background-position", 2, 1018},

        {"border", 3, 1052}, {"border-style", 3, 1059}, {"border-width", 3, 1054}, {"border-color", 3, 1053},
        {"border-top-style", 3, 1060}, {"border-top", 3, 1060}, {"border-top-width", 3, 1061},
        {"border-top-color", 3, 1062}, {"border-left-style", 3, 1063}, {"border-left", 3, 1063},
        {"border-left-width", 3, 1064}, {"border-left-color", 3, 1065}, {"border-bottom-style", 3, 1066},
        {"border-bottom", 3, 1066}, {"border-bottom-width", 3, 1067}, {"border-bottom-color", 3, 1068},
        {"border-right-style", 3, 1069}, {"border-right", 3, 1069}, {"border-right-width", 3, 1070},
        {"border-right-color", 3, 1071},

        {"margin", 4, 1019}, {"margin-top", 4, 1020}, {"margin-left", 4, 1021}, {"margin-bottom", 4, 1022},
        {"margin-right", 4, 1023}, {"padding", 4, 1024}, {"padding-top", 4, 1025}, {"padding-left", 4, 1026},
        {"padding-bottom", 4, 1027}, {"padding-right", 4, 1028},

        {"position", 5, 1029}, {"top", 5, 1030}, {"left", 5, 1031}, {"bottom", 5, 1032}, {"right", 5, 1033},
        {"width", 5, 1034}, {"height", 5, 1035}, {"min-width", 5, 1036}, {"max-width", 5, 1037},
        {"min-height", 5, 1038}, {"max-height", 5, 1039}, {"visibility", 5, 1040}, {"z-index", 5, 1041},

        {"display", 6, 1090}, {"list-style-type", 6, 1091}, {"list-style-position", 6, 1092},
        {"list-style-image", 6, 1093}, {"white-space", 6, 1094}, {"border-spacing", 6, 1096},
        {"border-collapse", 6, 1097}, {"table-layout", 6, 1098}, {"caption-side", 6, 1099},
        {"empty-cells", 6, 1100},

        {"font-variant", 7, 1043}, {"text-transform", 7, 1044}, {"text-direction", 7, 1045},
        {"unicode-bidi", 7, 1046}, {"font-size-adjust", 7, 1047},

        {"clip", 8, 1048}, {"overflow", 8, 1049}, {"float", 8, 1050}, {"clear", 8, 1051},

        {"cursor", 9, 1072}, {"outline", 9, 1073}, {"outline-style", 9, 1074}, {"outline-width", 9, 1075},
        {"outline-color", 9, 1076},

        {"page-break-before", 10, 1077}, {"page-break-after", 10, 1078}, {"page-break-inside", 10, 1079},
        {"widows", 10, 1080}, {"orphans", 10, 1081}, {"page", 10, 1082},

        {"quotes", 12, 1101},
        {"text-shadow", 13, 1105},
        {"content", 14, 1106},

        {"size", 15, 1089}, {"marks", 15, 1088}, {"print-margin", 15, 1019}, {"print-margin-top", 15, 1020},
        {"print-margin-left", 15, 1021}, {"print-margin-bottom", 15, 1022}, {"print-margin-right", 15, 1023},
    };
    return map;
}

EditorChoice ChooseEditorForProperty(const QString &name)
{
    for (int n = 0; n < kEditorCount; ++n) {
        if (editorRows()[n].keys.contains(name))
            return {n, 0};
    }
    for (const PropertyEditorEntry &entry : PropertyEditorMap()) {
        if (name == QLatin1String(entry.name))
            return {entry.editorNumber, entry.propertyNumber};
    }
    return {};
}

std::optional<int> EditorForOpenPropertyEditor(const QString &name)
{
    const QString lower = name.toLower();
    for (int n = 0; n < kEditorCount; ++n) {
        for (const QString &key : editorRows()[n].keys) {
            if (key.toLower() == lower)
                return n;
        }
    }
    if (lower == QLatin1String("marker-offset"))
        return 6;
    for (const PropertyEditorEntry &entry : PropertyEditorMap()) {
        if (entry.editorNumber != 13 && lower == QLatin1String(entry.name))
            return entry.editorNumber;
    }
    return std::nullopt;
}

QStringList ChooserEditorCaptions()
{
    return {QStringLiteral("Advanced Layout Editor"), QStringLiteral("Advanced Text Editor"),
            QStringLiteral("Background Editor"),      QStringLiteral("Border Editor"),
            QStringLiteral("Content Editor"),         QStringLiteral("Display Type Editor"),
            QStringLiteral("Margin Editor"),          QStringLiteral("Padding Editor"),
            QStringLiteral("Page Break Editor"),      QStringLiteral("Page Layout Editor"),
            QStringLiteral("Quotes Editor"),          QStringLiteral("Text Editor"),
            QStringLiteral("Text Style Editor"),      QStringLiteral("User Interface Editor")};
}

const QList<PropertyCategory> &PropertyCategories()
{
    static const QList<PropertyCategory> categories{
        {"TextStyle", "Text Style Editor", 0, 1400},       {"Text", "Text Editor", 1, 1401},
        {"Background", "Background Editor", 2, 1402},      {"Border", "Border Editor", 3, 1403},
        {"Margin", "Margin Editor", 4, 1404},              {"Padding", "Padding Editor", 4, 1405},
        {"PageLayout", "Page Layout Editor", 5, 1406},     {"Display", "Display Type Editor", 6, 1407},
        {"AdvancedText", "Advanced Text Editor", 7, 1408}, {"AdvancedLayout", "Advanced Layout Editor", 8, 1409},
        {"UI", "User Interface Editor", 9, 1410},          {"PageBreak", "Page Break Editor", 10, 1411},
        {"QuotesEditor", "Quotes Editor", 12, 1413},       {"Content", "Content Editor", 14, 1415},
    };
    return categories;
}

QString EditorCaptionForControlName(const QString &controlName)
{
    if (controlName == QLatin1String("MarginPaddingEditor"))
        return QStringLiteral("Margin Editor");
    for (int n = 0; n < kEditorCount; ++n) {
        if (EditorHasControl(n) && controlName == QLatin1String(editorRows()[n].controlName))
            return QString::fromLatin1(editorRows()[n].caption);
    }
    return controlName;
}
