#pragma once

// Alt held with a character key that opens no menu reaches the focused widget still carrying the character
// ("v" for Alt+V). In a text field or the sheet's editor that is no typing: installed once for the process,
// this guard drops such keys before any text input sees them, so nothing goes into a field or the sheet.
// Menu and button mnemonics are shortcuts, handled before the key reaches a widget, and stay as they are;
// characters typed with AltGr come without Alt, and so do Ctrl+Alt ones.
void installAltLetterGuard();
