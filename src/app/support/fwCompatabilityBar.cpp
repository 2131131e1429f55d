/*
 * InfoBar shows a feature's support across targets as up to kSupportSlotCount title-and-icon pairs
 * in a wrapping, vertically scrolling area, and its toolbar opens the info or compatibility page
 * for the feature it last received. fwCompatabilityBar wraps one InfoBar and registers itself as
 * the support watcher for as long as it exists. On each feature it passes the code to the InfoBar,
 * recaptions the dwBrowserSupport dock and, when the feature differs from the previous one, tells
 * the info and compatibility palettes to follow it. The slot widgets are built once; afterwards
 * they are only relabelled, shown and hidden.
 */
#include "support/fwCompatabilityBar.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "model/FeatureTitles.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"
#include "support/FeaturePagePalettes.h"
#include "support/FlowLayout.h"
#include "support/SupportIcons.h"

namespace {

// Dynamic property on each warning label holding its SupportIcon as an int, so paintIcons can
// redraw the same level and SetUpWarnings can skip a pixmap that would not change.
const char *const kIconProperty = "supportIcon";

int slotIconExtent(const QWidget *widget)
{
    // As tall as a line of the label's text, so titles and icons line up at any font size.
    return qMax(12, widget->fontMetrics().height() - 2);
}

} // namespace

InfoBar::InfoBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_toolbar = makeSupportToolbar(this);
    QAction *info = addSupportTool(m_toolbar, QStringLiteral("Info"), QStringLiteral("feature-info"),
                                   QStringLiteral("Info"), QStringLiteral("show feature info"));
    connect(info, &QAction::triggered, this, [this] { ShowInfo(); });
    QAction *compatibility =
        addSupportTool(m_toolbar, QStringLiteral("Compatability"), QStringLiteral("feature-compatibility"),
                       QStringLiteral("Compatability"), QStringLiteral("Show feature compatability info"));
    connect(compatibility, &QAction::triggered, this, [this] { ShowCompatabilityInfo(); });
    layout->addWidget(m_toolbar);

    // The newSlots flow into rows; a palette too low for them all scrolls rather than cutting them off.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget makes the area follow the viewport's width, and with no horizontal scroll
    // bar FlowLayout wraps at the visible width instead of growing sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *area = new QWidget(m_scroll);
    auto *flow = new FlowLayout(area, 12, 4);
    flow->setContentsMargins(6, 4, 6, 4);
    // Every slot is built up front; object names count from one (BrowserTitle1 …) while the arrays
    // count from zero.
    for (int i = 0; i < kSupportSlotCount; ++i) {
        auto *slot = new QWidget(area);
        auto *row = new QHBoxLayout(slot);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        auto *title = new QLabel(slot);
        title->setObjectName(QStringLiteral("BrowserTitle%1").arg(i + 1));
        auto *warning = new QLabel(slot);
        warning->setObjectName(QStringLiteral("BrowserWarning%1").arg(i + 1));
        row->addWidget(title);
        row->addWidget(warning);
        flow->addWidget(slot);
        m_slotWidgets[i] = slot;
        m_titles[i] = title;
        m_warnings[i] = warning;
        // Slots start hidden, and FlowLayout skips hidden items, so empty slots take no room.
        slot->hide();
    }
    m_scroll->setWidget(area);
    layout->addWidget(m_scroll, 1);
}

void InfoBar::HideAllWarnings()
{
    for (QWidget *slot : m_slotWidgets)
        slot->hide();
    // Clearing m_slots makes the next SetUpWarnings treat every slot as changed and show it again,
    // even for the same feature.
    m_slots.clear();
}

void InfoBar::SetUpWarnings(int featureCode)
{
    // No topic (no sheet open): no browser has anything to say about it.
    const QList<BrowserSupportRow> rows = featureCode == kNoTopic ? QList<BrowserSupportRow>()
                                          : m_rowsOf                 ? m_rowsOf(featureCode)
                                                                     : BuildBrowserSupportRows(featureCode);
    // newSlots holds at most kSupportSlotCount entries for the loop below to show; any beyond that
    // would have no slot widget.
    const QList<SupportSlot> newSlots = SupportSlotsOf(rows);
    m_currentFeature = featureCode;
    // With the same slots nothing is redrawn, but m_currentFeature was already updated above, so
    // the toolbar still opens the new feature's pages.
    if (newSlots == m_slots)
        return;
    // Updates stay off during the batch so the labels repaint once at the end rather than once per
    // change.
    setUpdatesEnabled(false);
    const int extent = slotIconExtent(this);
    for (int i = 0; i < kSupportSlotCount; ++i) {
        QWidget *slot = m_slotWidgets[i];
        if (i >= newSlots.size()) {
            slot->hide();
            continue;
        }
        const SupportSlot &shown = newSlots.at(i);
        QLabel *title = m_titles[i];
        QLabel *warning = m_warnings[i];
        // Only slots whose content differs are relabelled; slots past the end of the old list
        // always count as changed.
        const bool changed = i >= m_slots.size() || !(m_slots.at(i) == shown);
        if (changed) {
            title->setText(shown.title);
            const QString tip = SupportSlotToolTip(shown);
            slot->setToolTip(tip);
            title->setToolTip(tip);
            warning->setToolTip(tip);
            // The pixmap is rebuilt only when the level differs from the one stored or the label
            // has none yet; a new title with the same level keeps its picture.
            if (warning->property(kIconProperty).toInt() != int(shown.icon) || warning->pixmap().isNull()) {
                warning->setProperty(kIconProperty, int(shown.icon));
                warning->setPixmap(supportLevelIcon(shown.icon).pixmap(QSize(extent, extent), devicePixelRatioF()));
            }
        }
        slot->show();
    }
    m_slots = newSlots;
    setUpdatesEnabled(true);
}

void InfoBar::paintIcons()
{
    const int extent = slotIconExtent(this);
    for (int i = 0; i < kSupportSlotCount; ++i) {
        // All slots are redrawn, hidden ones included, so a slot shown later already has a pixmap
        // of the current size.
        const auto icon = SupportIcon(m_warnings[i]->property(kIconProperty).toInt());
        m_warnings[i]->setPixmap(supportLevelIcon(icon).pixmap(QSize(extent, extent), devicePixelRatioF()));
    }
}

void InfoBar::changeEvent(QEvent *event)
{
    // A new font or screen density redraws the icons at the matching size.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        paintIcons();
    QWidget::changeEvent(event);
}

void InfoBar::ShowInfo()
{
    // The feature is the one from the last SetUpWarnings or setCurrentFeature.
    ShowInfoFor(m_currentFeature);
}

void InfoBar::ShowCompatabilityInfo()
{
    ShowCompatibilityInfoFor(m_currentFeature);
}

// ---- the palette ---------------------------------------------------------------------------------

fwCompatabilityBar::fwCompatabilityBar(QWidget *parent) : QWidget(parent), m_infoBar(new InfoBar(this))
{
    setObjectName(QStringLiteral("fwCompatabilityBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_infoBar);
    // Registration happens on construction, so the palette receives features before it is ever
    // shown.
    setSupportWatcher(this);
}

fwCompatabilityBar::~fwCompatabilityBar()
{
    // The watcher is cleared only if it is still this palette, so a palette registered since keeps
    // its place.
    if (supportWatcher() == this)
        setSupportWatcher(nullptr);
}

void fwCompatabilityBar::SetUpWarnings(int featureCode)
{
    // Compared before SetUpWarnings, which overwrites the current feature.
    const bool newFeature = featureCode != m_infoBar->CurrentFeature();
    m_infoBar->SetUpWarnings(featureCode);
    frmMain *frame = GetMainForm();
    // Without a main form only the InfoBar is updated: no caption and no palettes to follow.
    if (!frame)
        return;
    const QString dock = QStringLiteral("dwBrowserSupport");
    frame->ChangeBandCaption(dock, featureCode == kNoTopic
                                       ? QStringLiteral("Support Watcher")
                                       : QStringLiteral("Support Watcher: ") + GetInfoItemTitle(featureCode));
    // Only a visible palette asks for its dock to be shown, so caret moves do not bring out a
    // hidden one.
    if (isVisible())
        frame->ShowFloatingWindow(dock);
    // The info and compatibility pages that show follow the feature at the caret.
    if (newFeature) {
        for (const char *pages : {"dwInfo", "dwCompatibility"}) {
            // qobject_cast gives null for a missing window or one of another type; those are
            // skipped.
            if (auto *palette = qobject_cast<FeaturePagePalette *>(frame->GetFloatingWindow(QLatin1String(pages))))
                palette->FollowFeature(featureCode);
        }
    }
}

void fwCompatabilityBar::ShowInfo()
{
    m_infoBar->ShowInfo();
}

void fwCompatabilityBar::ShowCompatabilityInfo()
{
    m_infoBar->ShowCompatabilityInfo();
}
