#pragma once

#include <QString>

#include <functional>

class QWidget;

// The browser an info or compatibility palette shows its pages in: what the palettes use of it.
class FeaturePageView
{
public:
    virtual ~FeaturePageView();
    // The widget to place in the palette.
    virtual QWidget *widget() = 0;
    // Loads a local page; returns at once.
    virtual void Navigate(const QString &path) = 0;
    // Ends a pending load.
    virtual void Stop() = 0;
    // Loads the page shown again, its style sheets too (not from a cache).
    virtual void Refresh2() = 0;
    // The address of the page shown.
    virtual QString LocationURL() const = 0;
    // Style sheet text laid over every page from now on (the user's text size); "" for none.
    virtual void SetOverlayStyleSheet(const QString &css) = 0;
};

// Makes the view of a palette; the program's WebBrowserControl unless a test installs its own maker. Gives back the
// previous maker (an empty one stands for the web browser).
using FeaturePageViewMaker = std::function<FeaturePageView *(QWidget *parent)>;
FeaturePageViewMaker setFeaturePageViewMaker(FeaturePageViewMaker maker);
FeaturePageView *makeFeaturePageView(QWidget *parent);
