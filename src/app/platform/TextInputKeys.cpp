/*
 * Swallows Alt plus character key presses aimed at text inputs: an application-wide event filter
 * returns true for such presses, so they are consumed before the focused widget gets them.
 */
#include "platform/TextInputKeys.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class AltLetterGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Only Alt without Ctrl, and only keys whose text starts with a printable character; for
        // example Alt+V with text "v" is eaten, and a key with no text passes.
        if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier) || key->text().isEmpty()
            || !key->text().at(0).isPrint())
            return false;
        return isTextInput(watched);
    }

private:
    static bool isTextInput(const QObject *object)
    {
        // inherits() compares class names, so subclasses of any listed class count as text inputs
        // too.
        for (const char *kind : {"QLineEdit", "QAbstractSpinBox", "QTextEdit", "QPlainTextEdit", "QsciScintillaBase"}) {
            if (object->inherits(kind))
                return true;
        }
        return false;
    }
};

} // namespace

void installAltLetterGuard()
{
    // The static pointer turns repeated calls into no-ops, and parenting the filter to qApp ties
    // its life to the application's.
    static QObject *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new AltLetterGuard(qApp);
    qApp->installEventFilter(guard);
}
