/*
 * Turns SVG files from the support resources into icons that a shared renderer draws at any
 * requested size and pixel ratio, and keeps one icon per name for the life of the process.
 * supportIcon is the single way in: level icons and toolbar tools both go through it, so every
 * picture shares the cache. The toolbar helpers set the object names and the 16-pixel icon size
 * the palettes look for.
 */
#include "support/SupportIcons.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolBar>

#include <memory>

static void initSupportResources()
{
    // Registers the support resource file so the :/icons/support/ paths resolve; it runs before
    // the file lookup of each name not yet cached.
    Q_INIT_RESOURCE(support);
}

namespace {

class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(std::shared_ptr<QSvgRenderer> renderer) : m_renderer(std::move(renderer)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // Disabled icons are drawn at 40 % of the painter's current opacity; save and restore keep
        // that opacity from leaking into whatever the caller paints next.
        if (mode == QIcon::Disabled) {
            painter->save();
            painter->setOpacity(painter->opacity() * 0.4);
            m_renderer->render(painter, QRectF(rect));
            painter->restore();
        } else {
            m_renderer->render(painter, QRectF(rect));
        }
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The pixmap is made in device pixels: 16 x 16 at scale 2 gives 32 x 32, and
        // setDevicePixelRatio(2) below makes it lay out as 16 x 16 again.
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            // The painter lives in its own block so painting has ended before the pixmap's ratio
            // is set and it is returned.
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(&painter, QRect(QPoint(), pixmap.size()), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    // A clone shares the same renderer through the shared_ptr; no SVG is parsed again.
    QIconEngine *clone() const override { return new SvgIconEngine(m_renderer); }
    QString key() const override { return QStringLiteral("quenlith-support-svg"); }
    bool isNull() override { return !m_renderer->isValid(); }

private:
    std::shared_ptr<QSvgRenderer> m_renderer;
};

} // namespace

QIcon supportIcon(const QString &name)
{
    // Null icons are cached as well, so a name with no file or an invalid file is looked up only
    // once.
    static QHash<QString, QIcon> icons;
    const auto found = icons.constFind(name);
    if (found != icons.constEnd())
        return found.value();
    initSupportResources();
    const QString path = QStringLiteral(":/icons/support/") + name + QStringLiteral(".svg");
    QIcon icon;
    // A missing file or one the renderer cannot read leaves the icon null.
    if (QFile::exists(path)) {
        auto renderer = std::make_shared<QSvgRenderer>(path);
        if (renderer->isValid())
            icon = QIcon(new SvgIconEngine(renderer));
    }
    icons.insert(name, icon);
    return icon;
}

QIcon supportLevelIcon(SupportIcon icon)
{
    switch (icon) {
    case SupportIcon::Supported: return supportIcon(QStringLiteral("supported"));
    case SupportIcon::Partly: return supportIcon(QStringLiteral("partly"));
    case SupportIcon::NotSupported: return supportIcon(QStringLiteral("not-supported"));
    case SupportIcon::Unknown: break;
    }
    // Unknown, and any value outside the four cases, falls through to the "unknown" picture.
    return supportIcon(QStringLiteral("unknown"));
}

QToolBar *makeSupportToolbar(QWidget *parent)
{
    auto *toolbar = new QToolBar(parent);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    toolbar->setIconSize(QSize(16, 16));
    return toolbar;
}

QAction *addSupportTool(QToolBar *toolbar, const QString &key, const QString &icon, const QString &text,
                        const QString &toolTip)
{
    QAction *action = toolbar->addAction(supportIcon(icon), text);
    action->setObjectName(key);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    return action;
}
