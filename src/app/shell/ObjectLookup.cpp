/*
 * Keeps the program's shared lookups: one process-wide slot for the main frame and one window
 * activation list, each a function-local static made on first use. Every other function reads the
 * frame through GetMainForm at the moment of the call, so none keeps a frame pointer between
 * calls, and each answers nullptr, an empty list or nothing while no frame is registered. Palette
 * writes reach a document through paletteTargetDocument, which prefers the innermost open
 * AnswerWait over the front document.
 */
#include "shell/ObjectLookup.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "document/AnswerWait.h"
#include "document/SheetDocument.h"
#include "shell/CommandDispatch.h"
#include "shell/StringTable.h"
#include "shell/frmMain.h"

namespace {

QPointer<frmMain> &mainFormSlot()
{
    // A QPointer, so the slot reads nullptr once the frame object is destroyed, even if
    // unregisterMainForm is never called.
    static QPointer<frmMain> frame;
    return frame;
}

} // namespace

void WindowActivationList::moveToFront(const QString &tag)
{
    // Removing before prepending keeps each tag at most once: with [b, a], moveToFront("a") gives
    // [a, b], and an unknown tag is simply added at the front.
    m_tags.removeAll(tag);
    m_tags.prepend(tag);
}

void WindowActivationList::remove(const QString &tag)
{
    m_tags.removeAll(tag);
}

frmMain *GetMainForm()
{
    return mainFormSlot().data();
}

void registerMainForm(frmMain *frame)
{
    mainFormSlot() = frame;
}

void unregisterMainForm(frmMain *frame)
{
    // Only the frame that is registered clears the slot, so an older frame going away does not
    // erase a newer one.
    if (mainFormSlot() == frame)
        mainFormSlot() = nullptr;
}

SheetDocument *frontSheetDocument()
{
    const frmMain *frame = GetMainForm();
    return frame ? frame->frontDocument() : nullptr;
}

std::unique_ptr<AnswerWait> holdPaletteRuleAcrossDialog()
{
    SheetDocument *document = frontSheetDocument();
    if (!document)
        return nullptr;
    // The wait is built on the front document's palettePlace, so the place the palettes show now
    // is what stays held across the dialog.
    return std::make_unique<AnswerWait>(*document, document->palettePlace());
}

SheetDocument *paletteTargetDocument()
{
    if (const AnswerWait *wait = AnswerWait::innermost())
        return wait->document();
    return frontSheetDocument();
}

WindowActivationList &GetWindowActivationList()
{
    static WindowActivationList list;
    return list;
}

bool HasStyleSheetWindows()
{
    return !GetWindowActivationList().isEmpty();
}

void runFrameTool(const QString &tool)
{
    if (frmMain *frame = GetMainForm()) {
        if (CommandDispatch *dispatch = frame->commandDispatch())
            guardedStep([&] { dispatch->dsMain_ToolClick(tool); });
    }
}

QWidget *FindLoadedForm(const QString &formName)
{
    // Without this check an empty name would match any window or editor whose objectName was never
    // set.
    if (formName.isEmpty())
        return nullptr;
    if (frmMain *frame = GetMainForm()) {
        if (frame->objectName() == formName)
            return frame;
        if (QWidget *form = frame->FindEditor(formName))
            return form;
    }
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == formName)
            return window;
    }
    return nullptr;
}

bool IsFormLoaded(const QString &formName)
{
    return FindLoadedForm(formName) != nullptr;
}

QStringList GetKeywordListFromResource(int id)
{
    if (!HasStyleSheetWindows())
        return {};
    // 1087 is no string-table entry: it stands for the selectors of the current statement.
    constexpr int kCurrentSelectors = 1087;
    if (id == kCurrentSelectors) {
        const SheetDocument *document = frontSheetDocument();
        return document ? document->currentSelectors() : QStringList();
    }
    return LoadResText(id).split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

void ShowInfoFor(int featureCode)
{
    if (frmMain *frame = GetMainForm())
        frame->ShowInfo(featureCode);
}

void ShowCompatibilityInfoFor(int featureCode)
{
    if (frmMain *frame = GetMainForm())
        frame->ShowCompatabilityInfo(featureCode);
}
