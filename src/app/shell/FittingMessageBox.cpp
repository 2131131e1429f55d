#include "shell/FittingMessageBox.h"

#include <QAbstractButton>
#include <QStringList>

namespace {
// Lines of the box's own text before the rest goes into the field that scrolls; a long line counts as the lines it
// wraps into.
constexpr int kShownLines = 14;
constexpr int kLineLength = 100;

int shownLines(const QString &line)
{
    return 1 + int(line.size() / kLineLength);
}
} // namespace

void SetFittingMessageText(QMessageBox &box, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int total = 0;
    for (const QString &line : lines)
        total += shownLines(line);
    if (total <= kShownLines) {
        box.setText(text);
        return;
    }
    QStringList beginning;
    int used = 0;
    for (const QString &line : lines) {
        used += shownLines(line);
        if (used > kShownLines - 2 || line.size() > kLineLength * 3)
            break;
        beginning << line;
    }
    box.setText(beginning.join(QLatin1Char('\n')).trimmed() +
                QStringLiteral("\n\nThe whole message is below (%1 lines).").arg(lines.size()));
    box.setDetailedText(text);
    // The details are open from the start: the user reads them without first finding a button.
    for (QAbstractButton *button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole) {
            button->click();
            break;
        }
    }
}

void ShowFittingMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
    SetFittingMessageText(box, text);
    box.exec();
}
