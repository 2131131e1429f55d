#pragma once

// Scripts run in a web page for a test to read what the page shows.

#include <QString>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

#include <memory>

namespace pagescript {

// Runs the script in the page and gives back its result, or an invalid QVariant when no answer came in time.
// The answer lands in state that the callback holds a share of: on a busy machine the answer can come after the
// wait gave up, and it must then write into that, never into the stack frame of a call that has returned.
inline QVariant run(QWebEnginePage *page, const QString &script, int waitMs = 30000)
{
    struct Answer {
        bool done = false;
        QVariant value;
    };
    const auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->done = true;
    });
    if (!QTest::qWaitFor([&answer] { return answer->done; }, waitMs))
        return QVariant();
    return answer->value;
}

} // namespace pagescript
