#pragma once

#include <QWidget>

#include "wizards/LayoutWizard.h"

// The layout wizard's small picture of the layout being built: a band for the header, a strip for each column
// and a band for the footer, each filled with its element's background colour on the button-face background.
// An element without a chosen colour is drawn in the button-shadow grey so that it stands out.
class LayoutThumbnail : public QWidget
{
    Q_OBJECT
public:
    explicit LayoutThumbnail(QWidget *parent = nullptr);

    // Draws the layout of these choices from now on.
    void ChangeThumbnail(const LayoutSettings &settings);
    const LayoutSettings &settings() const { return m_settings; }

    QSize sizeHint() const override { return {217, 259}; }
    QSize minimumSizeHint() const override { return {90, 90}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LayoutSettings m_settings;
};
