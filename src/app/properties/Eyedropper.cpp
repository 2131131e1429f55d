#include "properties/Eyedropper.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QUuid>

#ifdef QUENLITH_HAVE_QTDBUS
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#endif

#include "model/ColourValues.h"

namespace {
const char kPortalService[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";

// A dropper drawn in the palette's text colour: a slanted tube with a bulb and a tip.
QPixmap dropperPicture(int size, const QColor &ink)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, qMax(1.0, size / 10.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(size * 0.2, size * 0.8), QPointF(size * 0.65, size * 0.35));
    p.setBrush(ink);
    p.drawEllipse(QPointF(size * 0.72, size * 0.28), size * 0.14, size * 0.14);
    p.drawPoint(QPointF(size * 0.15, size * 0.85));
    return picture;
}
} // namespace

Eyedropper::Eyedropper(QWidget *parent) : QLabel(parent), m_backend(detectBackend(&m_reason)), m_sampler(&sampleScreen)
{
    setObjectName(QStringLiteral("ColorPicker"));
    setAlignment(Qt::AlignCenter);
    setPixmap(dropperPicture(16, palette().color(QPalette::WindowText)));
    if (m_backend == Backend::Unavailable) {
        setEnabled(false);
        setToolTip(m_reason);
    } else if (m_backend == Backend::Portal) {
        setToolTip(tr("Click to pick a color from the screen"));
    } else {
        setToolTip(tr("Click and drag to pick colors from the screen"));
    }
}

Eyedropper::Backend Eyedropper::detectBackend(QString *reason)
{
    const QString platform = QGuiApplication::platformName();
    if (!platform.startsWith(QLatin1String("wayland")))
        return Backend::ScreenGrab;
#ifdef QUENLITH_HAVE_QTDBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(QLatin1String(kPortalService)))
        return Backend::Portal;
    if (reason)
        *reason = tr("Picking colors from the screen is not possible here: this Wayland desktop offers no "
                     "color picker portal (org.freedesktop.portal.Screenshot)");
#else
    if (reason)
        *reason = tr("Picking colors from the screen is not possible here: Wayland lets only the desktop portal "
                     "read the screen, and this build has no D-Bus support to ask it");
#endif
    return Backend::Unavailable;
}

std::optional<int> Eyedropper::sampleScreen(QPoint globalPosition)
{
    QScreen *screen = QGuiApplication::screenAt(globalPosition);
    if (!screen)
        return std::nullopt;
    const QPoint local = globalPosition - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull())
        return std::nullopt;
    const QColor c = pixel.pixelColor(0, 0);
    return RGBColor(c.red(), c.green(), c.blue());
}

void Eyedropper::sampleAt(QPoint globalPosition)
{
    if (!m_sampler)
        return;
    if (const std::optional<int> colour = m_sampler(globalPosition)) {
        m_last = colour;
        emit sampled(*colour);
    }
}

void Eyedropper::mousePressEvent(QMouseEvent *event)
{
    if (m_backend != Backend::ScreenGrab || !isEnabled()) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The grab keeps the moves coming while the pointer is over other windows, and the cross-hair shows
    // that the screen is being sampled.
    m_sampling = true;
    m_last.reset();
    grabMouse(Qt::CrossCursor);
    event->accept();
}

void Eyedropper::mouseMoveEvent(QMouseEvent *event)
{
    if (m_sampling)
        sampleAt(event->globalPosition().toPoint());
    event->accept();
}

void Eyedropper::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_backend == Backend::Portal && isEnabled() && rect().contains(event->position().toPoint())) {
        askPortal();
        return;
    }
    if (!m_sampling) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    releaseMouse();
    m_sampling = false;
    event->accept();
    // A click without a move still picks the pixel under the pointer.
    if (!m_last)
        sampleAt(event->globalPosition().toPoint());
    if (m_last)
        emit picked(*m_last);
}

void Eyedropper::askPortal()
{
#ifdef QUENLITH_HAVE_QTDBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !m_portalRequest.isEmpty())
        return;
    // The portal answers on a request object whose path follows from our bus name and a token of ours;
    // listening there before asking cannot miss a quick answer.
    const QString token = QStringLiteral("quenlith") + QUuid::createUuid().toString(QUuid::Id128);
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_portalRequest = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    bus.connect(QLatin1String(kPortalService), m_portalRequest, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("PickColor"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    call << QString() << options;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        bus.disconnect(QLatin1String(kPortalService), m_portalRequest, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
        m_portalRequest.clear();
    }
#endif
}

void Eyedropper::portalResponse(uint response, const QVariantMap &results)
{
#ifdef QUENLITH_HAVE_QTDBUS
    QDBusConnection::sessionBus().disconnect(QLatin1String(kPortalService), m_portalRequest,
                                             QStringLiteral("org.freedesktop.portal.Request"),
                                             QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    m_portalRequest.clear();
    // 0 is success; 1 the user cancelled, 2 anything else.
    if (response != 0 || !results.contains(QStringLiteral("color")))
        return;
    const QDBusArgument argument = results.value(QStringLiteral("color")).value<QDBusArgument>();
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    const auto component = [](double v) { return qBound(0, qRound(v * 255.0), 255); };
    const int colour = RGBColor(component(red), component(green), component(blue));
    m_last = colour;
    emit sampled(colour);
    emit picked(colour);
#else
    Q_UNUSED(response)
    Q_UNUSED(results)
#endif
}
