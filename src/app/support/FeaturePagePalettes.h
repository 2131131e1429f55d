#pragma once

#include <QWidget>

#include <memory>

#include "preview/TextSizeSheets.h"
#include "shell/PaletteInterfaces.h"

class FeaturePageView;
class QToolBar;

// What the info and compatibility palettes share: a browser showing the reference page of a feature (a
// selector kind or a property) and a toolbar to enlarge or reduce the text, open the page in the user's
// browser and go back to the support watcher's feature. The text size is the user's own, kept beside the
// user's settings; the installed pages are never written.
class FeaturePagePalette : public QWidget
{
    Q_OBJECT
public:
    ~FeaturePagePalette() override;

    // Loads the feature's page, captions the dock window and shows and activates it.
    void ShowFeature(int featureCode);
    // While the palette is open, loads the feature's page and captions the dock window, leaving the focus
    // where it is; a hidden palette, or one already on that feature, stays as it is.
    void FollowFeature(int featureCode);

    void ZoomIn();
    void ZoomOut();
    // Opens the page shown in the user's browser.
    void InfoInIE();
    // Returns to the page of the feature the support watcher shows.
    void ShowTOC();

    int currentFeature() const { return m_feature; }
    FeaturePageView *view() const { return m_view.get(); }
    QToolBar *toolbar() const { return m_toolbar; }
    const TextSizeSheet &textSizeSheet() const { return m_sheet; }

protected:
    // Shown again after it was hidden (Show All Palettes, a layout), it catches up with the feature the support
    // watcher names now: the caret may have gone to another feature meanwhile, and no other move need come.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    struct Kind {
        QString dockName;       // "dwInfo"
        QString captionPrefix;  // "Info: "
        QString (*pagePath)(int featureCode);
        TextSizeSheet (*sheet)();
        void (*showCurrent)();  // the frame's command that returns to the watcher's feature
    };
    FeaturePagePalette(const Kind &kind, QWidget *parent);

private:
    void zoom(ZoomDirection direction);
    void load(int featureCode);

    Kind m_kind;
    TextSizeSheet m_sheet;
    QToolBar *m_toolbar = nullptr;
    std::unique_ptr<FeaturePageView> m_view;
    int m_feature = 0;
    bool m_hidden = false;   // hidden since it was last shown
};

// The info palette, hosted by dwInfo.
class frmInfo : public FeaturePagePalette, public InfoPalette
{
    Q_OBJECT
public:
    explicit frmInfo(QWidget *parent = nullptr);
    // The code comes as text; text that is no 16-bit number shows nothing new.
    void ShowInfo(const QString &featureCode) override;
};

// The compatibility palette, hosted by dwCompatibility.
class frmCompatability : public FeaturePagePalette, public CompatibilityPalette
{
    Q_OBJECT
public:
    explicit frmCompatability(QWidget *parent = nullptr);
    void ShowCompatabilityInfo(int featureCode) override;
};
