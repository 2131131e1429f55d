#pragma once

#include <QObject>

// Tells whoever shows the preview pages (the preview palette's chooser) that the stored list of preview pages
// or the current preview page changed, whichever command or wizard changed it.
class PreviewPageNotice : public QObject
{
    Q_OBJECT
public:
    static PreviewPageNotice &instance();

signals:
    void changed();
};
