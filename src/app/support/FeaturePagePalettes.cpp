/*
 * Implements a dock palette that shows a feature's reference page in a web view under a toolbar,
 * and two concrete palettes that differ only in the Kind record they give the base constructor.
 * The Kind supplies the dock name, the caption prefix, the page-path function, the text-size sheet
 * factory and the command behind the Contents button. Every page change goes through load, which
 * records m_feature, stops the view, navigates and recaptions the dock. ShowFeature also floats
 * the dock, while FollowFeature and showEvent load only when the palette counts as open or has
 * just been shown again. Zooming rewrites the sheet, installs it again as the view's overlay and
 * reloads the page.
 */
#include "support/FeaturePagePalettes.h"

#include <QAction>
#include <QDir>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "model/FeatureTitles.h"
#include "model/HelpPages.h"
#include "shell/HelpLinks.h"
#include "shell/HtmlPages.h"
#include "shell/ObjectLookup.h"
#include "shell/SupportWatcher.h"
#include "shell/TempFiles.h"
#include "platform/DockStudio.h"
#include "shell/frmMain.h"
#include "support/FeaturePageView.h"
#include "support/SupportIcons.h"

FeaturePagePalette::FeaturePagePalette(const Kind &kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_sheet(kind.sheet())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolbar = makeSupportToolbar(this);
    auto add = [this](const char *key, const char *icon, const char *text, const char *tip,
                      void (FeaturePagePalette::*slot)()) {
        QAction *action = addSupportTool(m_toolbar, QString::fromLatin1(key), QString::fromLatin1(icon),
                                         QString::fromUtf8(text), QString::fromUtf8(tip));
        connect(action, &QAction::triggered, this, slot);
    };
    add("ZoomIn", "zoom-in", "Larger Text", "Increase the text size", &FeaturePagePalette::ZoomIn);
    add("ZoomOut", "zoom-out", "Smaller Text", "Decrease the text size", &FeaturePagePalette::ZoomOut);
    add("IE", "open-in-browser", "Open in Browser", "Open this info in your default browser", &FeaturePagePalette::InfoInIE);
    add("TOC", "contents", "Contents", "", &FeaturePagePalette::ShowTOC);
    layout->addWidget(m_toolbar);

    m_view.reset(makeFeaturePageView(this));
    // The sheet is overlaid only when the user has their own copy; an empty string clears any
    // overlay, so the installed page's own size applies.
    m_view->SetOverlayStyleSheet(m_sheet.hasUserCopy() ? m_sheet.text() : QString());
    // Stretch factor 1 gives the view all the height the toolbar leaves.
    layout->addWidget(m_view->widget(), 1);
}

FeaturePagePalette::~FeaturePagePalette()
{
    // The view's widget is a child; the view itself goes first so it never refers to a deleted widget.
    if (m_view) {
        // The widget pointer is taken before the reset, because m_view can no longer give it
        // afterwards.
        QWidget *widget = m_view->widget();
        m_view.reset();
        delete widget;
    }
}

void FeaturePagePalette::load(int featureCode)
{
    // Recorded first, so FollowFeature and showEvent compare against the newest request even while
    // the page is still loading.
    m_feature = featureCode;
    // Cancels a load still in progress before the new navigation starts.
    m_view->Stop();
    m_view->Navigate(m_kind.pagePath(featureCode));
    // Without a main form only the page changes and the caption stays as it is.
    if (frmMain *frame = GetMainForm())
        frame->ChangeBandCaption(m_kind.dockName, m_kind.captionPrefix + GetInfoItemTitle(featureCode));
}

void FeaturePagePalette::ShowFeature(int featureCode)
{
    load(featureCode);
    if (frmMain *frame = GetMainForm())
        frame->ShowFloatingWindow(m_kind.dockName);
}

void FeaturePagePalette::FollowFeature(int featureCode)
{
    if (featureCode == m_feature)
        return;
    // A palette behind another one's tab counts as open: it shows the right page when brought forward.
    frmMain *frame = GetMainForm();
    // Without a main form, the widget's own visibility decides instead.
    const bool open = frame ? frame->dsMain()->isDockWindowVisible(m_kind.dockName) : isVisible();
    if (open)
        load(featureCode);
}

void FeaturePagePalette::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // std::exchange returns the old flag and clears it, so only the first show after a hide
    // catches up; the very first show finds the flag false and loads nothing.
    if (!std::exchange(m_hidden, false))
        return;
    const SupportWatcher *watcher = supportWatcher();
    const int feature = watcher ? watcher->CurrentFeature() : kNoFeature;
    // For example, if the watcher reports 7 while the palette still holds 3, the palette loads 7;
    // kNoFeature, also used when there is no watcher, leaves the page alone.
    if (feature != kNoFeature && feature != m_feature)
        load(feature);
}

void FeaturePagePalette::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_hidden = true;
}

void FeaturePagePalette::zoom(ZoomDirection direction)
{
    // Nothing to write at the end of the scale or without a size declaration: the page stays as it is.
    if (!m_sheet.zoom(direction))
        return;
    // The overlay script runs when a document is ready, so the page already shown has to reload
    // before the new size appears.
    m_view->SetOverlayStyleSheet(m_sheet.text());
    m_view->Refresh2();
}

void FeaturePagePalette::ZoomIn()
{
    zoom(ZoomDirection::In);
}

void FeaturePagePalette::ZoomOut()
{
    zoom(ZoomDirection::Out);
}

void FeaturePagePalette::InfoInIE()
{
    const QString location = m_view->LocationURL();
    const QUrl url(location);
    QString page = url.isLocalFile() ? url.toLocalFile() : QDir::isAbsolutePath(location) ? location : QString();
    if (page.isEmpty()) {
        OpenPage(location);
        return;
    }
    // The installed page links the installed size sheet; the user's size lives in their own copy of it. The
    // browser gets a copy of the page with that size laid over, as the palette shows it.
    if (m_sheet.hasUserCopy()) {
        const QString style = MakeStyleElement(m_sheet.text());
        const QString copy = MakeTempPreviewCopy(page, [&style](const QString &text) {
            // The style element goes just before the first "</head", matched without regard to
            // case; a page with no head gets it prepended.
            const qsizetype headEnd = text.indexOf(QLatin1String("</head"), 0, Qt::CaseInsensitive);
            return headEnd >= 0 ? QString(text).insert(headEnd, style) : style + text;
        });
        // If no copy could be made, the installed page opens without the user's size.
        if (!copy.isEmpty())
            page = copy;
    }
    OpenPage(page);
}

void FeaturePagePalette::ShowTOC()
{
    m_kind.showCurrent();
}

// ---- the two palettes ----------------------------------------------------------------------------

frmInfo::frmInfo(QWidget *parent)
    : FeaturePagePalette({QStringLiteral("dwInfo"), QStringLiteral("Info: "), &GetInfoPagePath, &InfoTextSizeSheet,
                          [] {
                              if (frmMain *frame = GetMainForm())
                                  frame->ShowCurrentInfo();
                          }},
                         parent)
{
    setObjectName(QStringLiteral("frmInfo"));
}

void frmInfo::ShowInfo(const QString &featureCode)
{
    bool ok = false;
    const int code = featureCode.trimmed().toInt(&ok);
    // Accepts only 16-bit signed values: " 42 " gives 42, while "70000" or "abc" returns without
    // loading anything.
    if (!ok || code < -32768 || code > 32767)
        return;
    ShowFeature(code);
}

frmCompatability::frmCompatability(QWidget *parent)
    : FeaturePagePalette({QStringLiteral("dwCompatibility"), QStringLiteral("Compatibility: "),
                          &GetCompatibilityPagePath, &CompatibilityTextSizeSheet,
                          [] {
                              if (frmMain *frame = GetMainForm())
                                  frame->ShowCurrentCompatabilityInfo();
                          }},
                         parent)
{
    setObjectName(QStringLiteral("frmCompatability"));
}

void frmCompatability::ShowCompatabilityInfo(int featureCode)
{
    ShowFeature(featureCode);
}
