#include "shell/FrameIcons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyle>

#include <functional>

namespace {

constexpr int kCanvas = 32;
using Draw = std::function<void(QPainter &, const QColor &)>;

QPen pen(const QColor &colour, qreal width = 2.4)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void letter(QPainter &p, const QColor &colour, const QString &text, bool bold, bool italic, bool underline,
            bool strike, int pixelSize = 24)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strike);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, kCanvas, kCanvas), Qt::AlignCenter, text);
}

void lines(QPainter &p, const QColor &colour, const QList<QPair<int, int>> &spans)
{
    p.setPen(pen(colour, 2.6));
    int y = 7;
    for (const auto &span : spans) {
        p.drawLine(span.first, y, span.second, y);
        y += 6;
    }
}

void window(QPainter &p, const QColor &colour)
{
    p.setPen(pen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 5, 24, 22), 2, 2);
    p.drawLine(4, 10, 28, 10);
}

void eye(QPainter &p, const QColor &colour, qreal cy = 16)
{
    QPainterPath path;
    path.moveTo(3, cy);
    path.quadTo(16, cy - 13, 29, cy);
    path.quadTo(16, cy + 13, 3, cy);
    p.setPen(pen(colour, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(colour);
    p.drawEllipse(QPointF(16, cy), 3.8, 3.8);
}

void sheets(QPainter &p, const QColor &colour)
{
    p.setPen(pen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 4, 15, 18));
    p.setBrush(QApplication::palette().color(QPalette::Base));
    p.drawRect(QRectF(12, 10, 15, 18));
}

const QHash<QString, Draw> &drawings()
{
    static const QHash<QString, Draw> table = {
        {QStringLiteral("format-text-bold"), [](QPainter &p, const QColor &c) { letter(p, c, "B", true, false, false, false); }},
        {QStringLiteral("format-text-italic"), [](QPainter &p, const QColor &c) { letter(p, c, "I", false, true, false, false); }},
        {QStringLiteral("format-text-underline"), [](QPainter &p, const QColor &c) { letter(p, c, "U", false, false, true, false); }},
        {QStringLiteral("format-text-strikethrough"), [](QPainter &p, const QColor &c) { letter(p, c, "S", false, false, false, true); }},
        {QStringLiteral("format-text-color"), [](QPainter &p, const QColor &c) { letter(p, c, "A", true, false, false, false, 26); }},
        {QStringLiteral("preferences-desktop-font"), [](QPainter &p, const QColor &c) { letter(p, c, "Aa", false, false, false, false, 18); }},
        {QStringLiteral("code-comment"), [](QPainter &p, const QColor &c) { letter(p, c, "/*", true, false, false, false, 18); }},
        {QStringLiteral("code-format"), [](QPainter &p, const QColor &c) { letter(p, c, "{ }", true, false, false, false, 18); }},
        {QStringLiteral("at-import"), [](QPainter &p, const QColor &c) { letter(p, c, "@i", true, false, false, false, 17); }},
        {QStringLiteral("at-media"), [](QPainter &p, const QColor &c) { letter(p, c, "@m", true, false, false, false, 15); }},
        {QStringLiteral("format-fill-color"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 2));
             p.setBrush(QColor(c.red(), c.green(), c.blue(), 70));
             p.drawRoundedRect(QRectF(5, 4, 22, 18), 3, 3);
         }},
        {QStringLiteral("format-justify-left"), [](QPainter &p, const QColor &c) { lines(p, c, {{4, 28}, {4, 20}, {4, 28}, {4, 18}}); }},
        {QStringLiteral("format-justify-center"), [](QPainter &p, const QColor &c) { lines(p, c, {{4, 28}, {9, 23}, {4, 28}, {10, 22}}); }},
        {QStringLiteral("format-justify-right"), [](QPainter &p, const QColor &c) { lines(p, c, {{4, 28}, {12, 28}, {4, 28}, {14, 28}}); }},
        {QStringLiteral("format-justify-fill"), [](QPainter &p, const QColor &c) { lines(p, c, {{4, 28}, {4, 28}, {4, 28}, {4, 28}}); }},
        {QStringLiteral("format-indent-more"), [](QPainter &p, const QColor &c) {
             lines(p, c, {{14, 28}, {14, 28}, {14, 28}, {14, 28}});
             p.setBrush(c);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF({QPointF(3, 10), QPointF(10, 16), QPointF(3, 22)}));
         }},
        {QStringLiteral("format-indent-less"), [](QPainter &p, const QColor &c) {
             lines(p, c, {{14, 28}, {14, 28}, {14, 28}, {14, 28}});
             p.setBrush(c);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF({QPointF(10, 10), QPointF(3, 16), QPointF(10, 22)}));
         }},
        {QStringLiteral("edit-cut"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 2.2));
             p.setBrush(Qt::NoBrush);
             p.drawLine(9, 4, 21, 21);
             p.drawLine(23, 4, 11, 21);
             p.drawEllipse(QPointF(9, 24), 4.5, 4.5);
             p.drawEllipse(QPointF(23, 24), 4.5, 4.5);
         }},
        {QStringLiteral("edit-copy"), [](QPainter &p, const QColor &c) { sheets(p, c); }},
        {QStringLiteral("edit-duplicate"), [](QPainter &p, const QColor &c) {
             sheets(p, c);
             p.setPen(pen(c, 2));
             p.drawLine(19, 15, 19, 23);
             p.drawLine(15, 19, 23, 19);
         }},
        {QStringLiteral("edit-paste"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 2));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(6, 6, 20, 23), 2, 2);
             p.setBrush(c);
             p.drawRoundedRect(QRectF(11, 3, 10, 6), 1.5, 1.5);
             p.setPen(pen(c, 2));
             p.drawLine(10, 15, 22, 15);
             p.drawLine(10, 20, 22, 20);
         }},
        {QStringLiteral("edit-find"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 2.6));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(13, 13), 8, 8);
             p.setPen(pen(c, 4));
             p.drawLine(19, 19, 27, 27);
         }},
        {QStringLiteral("edit-find-replace"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 2.4));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(11, 11), 7, 7);
             p.drawLine(16, 16, 22, 22);
             p.drawLine(18, 27, 28, 27);
             p.drawLine(24, 23, 28, 27);
         }},
        {QStringLiteral("document-print"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 2));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(9, 4, 14, 8));
             p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
             p.setBrush(QApplication::palette().color(QPalette::Base));
             p.drawRect(QRectF(9, 19, 14, 9));
         }},
        {QStringLiteral("document-save-all"), [](QPainter &p, const QColor &c) {
             const QIcon save = QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton);
             save.paint(&p, QRect(1, 1, 20, 20));
             save.paint(&p, QRect(11, 11, 20, 20));
             Q_UNUSED(c);
         }},
        {QStringLiteral("list-add"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(QColor(30, 140, 60), 4));
             p.drawLine(16, 6, 16, 26);
             p.drawLine(6, 16, 26, 16);
             Q_UNUSED(c);
         }},
        {QStringLiteral("list-remove"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(QColor(190, 40, 40), 4));
             p.drawLine(8, 8, 24, 24);
             p.drawLine(24, 8, 8, 24);
             Q_UNUSED(c);
         }},
        {QStringLiteral("document-edit"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 5));
             p.drawLine(9, 23, 24, 8);
             p.setPen(pen(c, 2));
             p.drawLine(5, 27, 8, 24);
         }},
        {QStringLiteral("document-print-preview"), [](QPainter &p, const QColor &c) { eye(p, c); }},
        {QStringLiteral("preview-rule"), [](QPainter &p, const QColor &c) {
             eye(p, c, 13);
             p.setPen(pen(c, 2.4));
             p.drawLine(6, 27, 26, 27);
         }},
        {QStringLiteral("live-preview"), [](QPainter &p, const QColor &c) {
             eye(p, c, 14);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(210, 40, 40));
             p.drawEllipse(QPointF(25, 26), 4.5, 4.5);
         }},
        {QStringLiteral("internet-web-browser"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 2));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(16, 16), 12, 12);
             p.drawEllipse(QPointF(16, 16), 5, 12);
             p.drawLine(4, 16, 28, 16);
         }},
        {QStringLiteral("palette-properties"), [](QPainter &p, const QColor &c) {
             window(p, c);
             p.setPen(pen(c, 2));
             const QList<QPointF> knobs = {{12, 15}, {20, 20}, {15, 24}};
             for (const QPointF &knob : knobs) {
                 p.drawLine(QPointF(8, knob.y()), QPointF(24, knob.y()));
                 p.drawEllipse(knob, 1.5, 1.5);
             }
         }},
        {QStringLiteral("palette-statements"), [](QPainter &p, const QColor &c) {
             window(p, c);
             p.setPen(pen(c, 2));
             for (int y : {15, 19, 23}) {
                 p.drawPoint(9, y);
                 p.drawLine(13, y, 24, y);
             }
         }},
        {QStringLiteral("palette-compatibility"), [](QPainter &p, const QColor &c) {
             window(p, c);
             p.setPen(pen(QColor(30, 140, 60), 2.6));
             p.drawLine(8, 18, 11, 22);
             p.drawLine(11, 22, 15, 14);
             p.setPen(pen(QColor(190, 40, 40), 2.6));
             p.drawLine(18, 14, 24, 22);
             p.drawLine(24, 14, 18, 22);
         }},
        {QStringLiteral("palette-support"), [](QPainter &p, const QColor &c) {
             window(p, c);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(30, 140, 60));
             p.drawEllipse(QPointF(10, 19), 3, 3);
             p.setBrush(QColor(220, 160, 20));
             p.drawEllipse(QPointF(16, 19), 3, 3);
             p.setBrush(QColor(190, 40, 40));
             p.drawEllipse(QPointF(22, 19), 3, 3);
         }},
        {QStringLiteral("palettes-show"), [](QPainter &p, const QColor &c) {
             p.setPen(pen(c, 1.6));
             p.setBrush(QColor(c.red(), c.green(), c.blue(), 90));
             p.drawRect(QRectF(3, 4, 8, 24));
             p.drawRect(QRectF(21, 4, 8, 24));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(11, 4, 10, 24));
         }},
        {QStringLiteral("palettes-hide"), [](QPainter &p, const QColor &c) {
             QPen dashed = pen(c, 1.6);
             dashed.setStyle(Qt::DotLine);
             p.setPen(dashed);
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 4, 8, 24));
             p.drawRect(QRectF(21, 4, 8, 24));
             p.setPen(pen(c, 1.6));
             p.drawRect(QRectF(11, 4, 10, 24));
         }},
    };
    return table;
}

const QHash<QString, QStyle::StandardPixmap> &standardIcons()
{
    static const QHash<QString, QStyle::StandardPixmap> table = {
        {QStringLiteral("document-new"), QStyle::SP_FileIcon},
        {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("document-close"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("edit-undo"), QStyle::SP_ArrowBack},
        {QStringLiteral("edit-redo"), QStyle::SP_ArrowForward},
        {QStringLiteral("edit-delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("go-jump"), QStyle::SP_ArrowRight},
        {QStringLiteral("go-down-search"), QStyle::SP_ArrowDown},
        {QStringLiteral("dialog-ok-apply"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("edit-clear-history"), QStyle::SP_DialogResetButton},
    };
    return table;
}

QIcon drawnIcon(const Draw &draw)
{
    const QColor colour = QApplication::palette().color(QPalette::WindowText);
    QPixmap pixmap(kCanvas, kCanvas);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter, colour);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon frameIcon(const QString &key)
{
    if (key.isEmpty())
        return QIcon();
    if (QIcon::hasThemeIcon(key))
        return QIcon::fromTheme(key);
    const auto standard = standardIcons().constFind(key);
    if (standard != standardIcons().constEnd())
        return QApplication::style()->standardIcon(standard.value());
    const auto drawing = drawings().constFind(key);
    if (drawing != drawings().constEnd())
        return drawnIcon(drawing.value());
    return QIcon();
}
