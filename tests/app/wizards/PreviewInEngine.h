#pragma once

// What a wizard's preview pane shows, read from the web engine itself.

#include <QTest>
#include <QWebEngineView>

#include "app/preview/PageScript.h"
#include "preview/WebBrowserControl.h"
#include "wizards/WizardPreviewPane.h"

namespace wizardtest {

// The text of the preview's body once it holds all of `expected` (the engine loads the page in its own time);
// what it holds when it never comes to that.
inline QString shownTextOnceItHolds(WizardPreviewPane *preview, const QStringList &expected)
{
    QString text;
    (void)QTest::qWaitFor(
        [&] {
            text = pagescript::run(preview->browser()->view()->page(),
                                   QStringLiteral("document.body ? document.body.innerText : ''"), 5000)
                       .toString();
            for (const QString &piece : expected)
                if (!text.contains(piece))
                    return false;
            return true;
        },
        60000);
    return text;
}

} // namespace wizardtest
