#pragma once

// The colour editor's eyedropper: press it, drag over any place of the screen and let go; the colour under
// the pointer is reported while dragging and once more, as the final choice, on release.
//
// How the screen is read depends on the desktop. On X11 the picker grabs the pointer and reads the pixel
// under it from a one-pixel grab of its screen. Wayland lets no program read the screen: there a click asks
// the desktop portal's colour picker (over D-Bus, when the program was built with QtDBus and the portal is
// running), and without it the tool is disabled with a tooltip that says why.

#include <QLabel>
#include <QPoint>

#include <functional>
#include <optional>

class Eyedropper : public QLabel
{
    Q_OBJECT
public:
    enum class Backend { ScreenGrab, Portal, Unavailable };

    explicit Eyedropper(QWidget *parent = nullptr);

    Backend backend() const { return m_backend; }
    // Why the tool is disabled ("" when it works); also its tooltip then.
    QString unavailableReason() const { return m_reason; }

    // True while the button is held down over the screen.
    bool Sampling() const { return m_sampling; }

    // Reads the colour at a point of the screen in global coordinates, as a blue-green-red integer; nothing
    // where no screen lies or the screen cannot be read. Replaceable, so tests can stand in for the screen.
    using ScreenSampler = std::function<std::optional<int>(QPoint)>;
    void setSampler(ScreenSampler sampler) { m_sampler = std::move(sampler); }
    static std::optional<int> sampleScreen(QPoint globalPosition);

    // Which backend this desktop allows, and the reason when none.
    static Backend detectBackend(QString *reason = nullptr);

signals:
    // The colour under the pointer while dragging.
    void sampled(int colour);
    // The colour chosen: the last one sampled, given when the button is released.
    void picked(int colour);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void portalResponse(uint response, const QVariantMap &results);

private:
    void sampleAt(QPoint globalPosition);
    void askPortal();

    Backend m_backend;
    QString m_reason;
    ScreenSampler m_sampler;
    bool m_sampling = false;
    std::optional<int> m_last;
    QString m_portalRequest;
};
