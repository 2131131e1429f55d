#pragma once

// A stand-in for the palettes' web browser that records what it is asked to show.

#include <QStringList>
#include <QWidget>

#include "support/FeaturePageView.h"

class RecordingPageView : public FeaturePageView
{
public:
    explicit RecordingPageView(QWidget *parent) : m_widget(new QWidget(parent)) {}
    QWidget *widget() override { return m_widget; }
    void Navigate(const QString &path) override { navigations << path; }
    void Stop() override {}
    void Refresh2() override { ++refreshes; }
    QString LocationURL() const override { return navigations.isEmpty() ? QString() : navigations.last(); }
    void SetOverlayStyleSheet(const QString &css) override { overlay = css; }

    QStringList navigations;
    int refreshes = 0;
    QString overlay;

private:
    QWidget *m_widget;
};

// Installs the recording view for the palettes made while it lives.
class RecordingPageViews
{
public:
    RecordingPageViews()
    {
        m_previous = setFeaturePageViewMaker([](QWidget *parent) { return new RecordingPageView(parent); });
    }
    ~RecordingPageViews() { setFeaturePageViewMaker(m_previous); }

private:
    FeaturePageViewMaker m_previous;
};
