#pragma once

// How any part of the program finds, at the moment it needs them, the main frame, the front style sheet
// window and a loaded form by name; and the window activation list. This is the one place that state lives.

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class frmMain;
class AnswerWait;
class SheetDocument;

// The tags of the open style sheet windows, the most recently activated first.
class WindowActivationList
{
public:
    void moveToFront(const QString &tag);  // adds the tag when missing
    void remove(const QString &tag);
    void clear() { m_tags.clear(); }
    bool isEmpty() const { return m_tags.isEmpty(); }
    QStringList tags() const { return m_tags; }

private:
    QStringList m_tags;
};

// The main frame, or nullptr while none exists (before start-up creates it and after it is gone).
frmMain *GetMainForm();

// The document in front, as the frame says (frmMain::frontDocument): what the palettes show and ask about (the
// rule they hold, its selector, the sheet's classes, fonts and file) is read from it. nullptr without a frame
// or an open sheet.
SheetDocument *frontSheetDocument();

// A dialog a palette or the bar opens for a value of the rule the palettes show (the colour dialog, the font list,
// the address chooser) is a wait for the user: the rule is held across it in the front document (AnswerWait), and
// what the palettes and the bar write while it lives goes there, also when the text moved or another document came
// to the front meanwhile. Nothing without a front document.
std::unique_ptr<AnswerWait> holdPaletteRuleAcrossDialog();
// The document the palettes' writes go to: the one a dialog's answer is awaited for while such a wait is under way
// (nullptr once it is closed), else the one in front.
SheetDocument *paletteTargetDocument();

WindowActivationList &GetWindowActivationList();
bool HasStyleSheetWindows();

// Runs a frame tool as a click on it would, through the frame's command dispatch (a palette's tool that is the
// frame's command of that name); nothing without a frame.
void runFrameTool(const QString &tool);

// The first loaded form whose objectName equals the name exactly (letter case counts): the frame, then its
// palettes, then its documents, then the application's other windows; nullptr when none matches.
QWidget *FindLoadedForm(const QString &formName);
bool IsFormLoaded(const QString &formName);

// The keyword lists of the selector dialogs: with no style sheet window open, an empty list; 1087, the
// selectors of the front document's current statement; any other id, its string-table text cut at every single
// blank (two blanks give an empty item between them, a trailing blank an empty last item).
QStringList GetKeywordListFromResource(int id);

// Ask the frame to show the info or compatibility page of a feature; nothing without a frame.
void ShowInfoFor(int featureCode);
void ShowCompatibilityInfoFor(int featureCode);

// The frame registers itself here while it exists.
void registerMainForm(frmMain *frame);
void unregisterMainForm(frmMain *frame);
