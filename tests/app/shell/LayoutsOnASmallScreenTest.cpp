// Each work layout on a 1366×768 screen: every control the frame shows is whole, or lies in a scroll area that
// can bring it into view.

#include "ProgramFixture.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QAbstractButton>
#include <QAbstractSpinBox>

#include "platform/DockStudio.h"
#include "properties/EditorTable.h"
#include "properties/qnPropertiesEditor.h"

namespace {

using namespace programtest;

class LayoutsOnASmallScreen : public ProgramFixture
{
protected:
    static bool isControl(const QWidget *widget)
    {
        return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
            || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
            || (qobject_cast<const QLabel *>(widget) && !static_cast<const QLabel *>(widget)->text().isEmpty());
    }

    // What of the control is cut off by the frame or by a parent, unless a scroll area holds it (then its scroll
    // bar must be there to reach it).
    static QString cutOff(QWidget *control, QWidget *window)
    {
        QRect visible = control->rect();
        QWidget *child = control;
        for (QWidget *parent = control->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
            visible.translate(child->pos());
            if (auto *area = qobject_cast<QAbstractScrollArea *>(parent); area && child == area->viewport()) {
                const bool fits = visible.intersected(child->rect()) == visible;
                if (fits)
                    break;
                // Beyond the viewport: a scroll bar in that direction brings it into view.
                const bool across = visible.left() < 0 || visible.right() >= child->width();
                const bool down = visible.top() < 0 || visible.bottom() >= child->height();
                if ((across && !area->horizontalScrollBar()->isVisible())
                    || (down && !area->verticalScrollBar()->isVisible()))
                    return QStringLiteral("beyond a scroll area without a scroll bar");
                return QString();
            }
            const QRect kept = visible.intersected(child->rect().translated(child->pos()));
            if (kept != visible)
                return QStringLiteral("cut by %1").arg(parent->objectName().isEmpty()
                                                           ? QString::fromLatin1(parent->metaObject()->className())
                                                           : parent->objectName());
            if (parent == window)
                break;
        }
        return QString();
    }
};

TEST_F(LayoutsOnASmallScreen, EveryControlOfEveryLayoutIsWholeAt1366By768)
{
    const QString sheet = writeFile(QStringLiteral("small.css"), "p { margin: 1px; padding: 2px }\n");
    start(sheet);
    program->setWindowState(Qt::WindowNoState);
    // The screen less a title bar and a panel.
    program->resize(1366, 768 - 60);
    settle(100);

    for (const char *layout : {"Standard", "Edit", "Designer"}) {
        SCOPED_TRACE(layout);
        program->UseLayout(QString::fromLatin1(layout));
        settle(100);
        // Each editor of the Properties palette in turn, the margin and padding editor among them.
        QStringList faults;
        const auto check = [&] {
            for (QWidget *control : program->findChildren<QWidget *>()) {
                if (!isControl(control) || !control->isVisible() || control->window() != program.get())
                    continue;
                const QString cut = cutOff(control, program.get());
                if (!cut.isEmpty()) {
                    const QString text = qobject_cast<QLabel *>(control) ? static_cast<QLabel *>(control)->text()
                                         : qobject_cast<QAbstractButton *>(control)
                                             ? static_cast<QAbstractButton *>(control)->text()
                                             : QString();
                    faults << QStringLiteral("%1 \"%2\" %3").arg(control->objectName(), text, cut);
                }
            }
        };
        check();
        auto *properties = program->findChild<qnPropertiesEditor *>();
        ASSERT_NE(properties, nullptr);
        for (int editor = 0; editor < kEditorCount; ++editor) {
            properties->ShowEditor(editor);
            settle(20);
            check();
        }
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

} // namespace
