#pragma once

// What the frame asks of its seven palettes. Each palette form is a QWidget (objectName = its form name) that
// also implements its interface below; every member has a do-nothing default, so a palette that lacks an
// operation, or the empty stand-in the frame hosts until the palette is plugged in, simply ignores the call.
// The frame finds the interface with dynamic_cast on the hosted form; a palette that is not loaded is skipped.

#include <QString>

// qnPropertiesEditor, hosted by dwPropertiesEditor: the properties palette.
class PropertiesPalette
{
public:
    virtual ~PropertiesPalette();
    // Clipboard commands for the palette's active control.
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste() {}
    virtual void Clear() {}
    // Shows the category editor that an editor caption ("border editor") or a CSS property name designates
    // (case ignored); an unknown name leaves the palette as it is.
    virtual void OpenPropertyEditor(const QString &) {}
    // Redraws the loaded category editor at the palette's current size.
    virtual void RefreshCurrentEditor() {}
    // Ticks or unticks "Smart property editors".
    virtual void SetAutoSelectEditors(bool) {}
};

// qnSelectorPalette, hosted by dwSelectorsEditor: the statements palette. It carries a toolbar of its own whose
// tools the frame enables and disables by tool name; a name the toolbar lacks is ignored.
class SelectorPalette
{
public:
    virtual ~SelectorPalette();
    virtual void UpdateMenuItem(const QString &, bool) {}
};

// frmPreview, hosted by dwPreview: the preview palette.
class PreviewPalette
{
public:
    virtual ~PreviewPalette();
    // Shows the page when the palette is visible; otherwise nothing.
    virtual void ShowPreview(const QString &) {}
    // Shows why no preview could be made, in place of whatever page was shown before.
    virtual void ShowNoPreview(const QString &) {}
    // Ticks or unticks "Live Preview" (not while the palette itself reports a click on it).
    virtual void SetUpLivePreview(bool) {}
    // Rebuilds the palette's menu of browsers to preview in.
    virtual void SetupPreviewBrowsers() {}
    // Refills the page chooser from the stored preview pages.
    virtual void SetUpPreviewFiles() {}
};

// fwRulePreview, hosted by dwPreviewRule: the rule preview. The style sheet window gives it its pages.
class RulePreviewPalette
{
public:
    virtual ~RulePreviewPalette();
    // Shows the page when the palette is visible; otherwise nothing.
    virtual void ShowPreview(const QString &) {}
    // Shows why no preview could be made, in place of whatever page was shown before.
    virtual void ShowNoPreview(const QString &) {}
};

// fwCompatabilityBar, hosted by dwBrowserSupport: the support watcher.
class SupportWatcherPalette
{
public:
    virtual ~SupportWatcherPalette();
    // Shows every target browser's support for the feature, re-captions dwBrowserSupport and, when the palette
    // is visible, shows that dock window without taking the focus.
    virtual void SetUpWarnings(int) {}
    // Open the info or compatibility page of the feature being shown.
    virtual void ShowInfo() {}
    virtual void ShowCompatabilityInfo() {}
};

// frmCompatability, hosted by dwCompatibility: the compatibility page.
class CompatibilityPalette
{
public:
    virtual ~CompatibilityPalette();
    // Loads the feature's compatibility page, re-captions dwCompatibility, shows and activates it.
    virtual void ShowCompatabilityInfo(int) {}
};

// frmInfo, hosted by dwInfo: the info page.
class InfoPalette
{
public:
    virtual ~InfoPalette();
    // The feature code comes as text; loads the feature's info page, re-captions dwInfo, shows and activates it.
    virtual void ShowInfo(const QString &) {}
};
