#pragma once

// The property numbers the editors bind their value editors to and consult keyword lists by, named once for
// every editor (the names of the numbers are model/PropertyCodes.h's table).
namespace PropertyNumber {
inline constexpr int FontSize = 1001;
inline constexpr int FontWeight = 1002;
inline constexpr int BackgroundImage = 1003;
inline constexpr int Color = 1004;
inline constexpr int LetterSpacing = 1005;
inline constexpr int WordSpacing = 1006;
inline constexpr int TextIndent = 1007;
inline constexpr int VerticalAlign = 1008;
inline constexpr int LineHeight = 1009;
inline constexpr int TextAlign = 1010;
inline constexpr int FontFamily = 1011;
inline constexpr int FontStyle = 1012;
inline constexpr int TextDecoration = 1013;
inline constexpr int BackgroundColor = 1015;
inline constexpr int BackgroundRepeat = 1016;
inline constexpr int BackgroundAttachment = 1017;
inline constexpr int BackgroundPosition = 1018;
inline constexpr int FontVariant = 1043;
inline constexpr int Clip = 1048;
inline constexpr int BorderStyle = 1059;
inline constexpr int Cursor = 1072;
inline constexpr int Outline = 1073;
inline constexpr int OutlineStyle = 1074;
inline constexpr int Display = 1090;
inline constexpr int Quotes = 1101;
inline constexpr int Content = 1106;
// The keyword list of the content editor's Keyword tab (no property of its own).
inline constexpr int ContentKeywords = 1107;
} // namespace PropertyNumber
