#pragma once

#include <QList>
#include <QWidget>

#include <array>
#include <functional>

#include "model/FeatureTitles.h"
#include "preview/SupportSlots.h"
#include "shell/PaletteInterfaces.h"
#include "shell/SupportWatcher.h"

class QLabel;
class QToolBar;
class QScrollArea;

// The composite control of the support watcher: a toolbar that opens the info and compatibility pages of the
// feature shown, and fourteen slots, each a target's short title and its support icon, flowing into as many
// rows as the width needs.
class InfoBar : public QWidget
{
    Q_OBJECT
public:
    // The support rows of a feature; BuildBrowserSupportRows unless a test gives its own.
    using RowsOf = std::function<QList<BrowserSupportRow>(int featureCode)>;

    explicit InfoBar(QWidget *parent = nullptr);

    int CurrentFeature() const { return m_currentFeature; }
    void setCurrentFeature(int featureCode) { m_currentFeature = featureCode; }

    // Fills the slots with the feature's support in every target, at most fourteen.
    void SetUpWarnings(int featureCode);
    void HideAllWarnings();
    void ShowInfo();
    void ShowCompatabilityInfo();

    void setRowsOf(RowsOf rowsOf) { m_rowsOf = std::move(rowsOf); }

    // What the slots show, in slot order (the visible ones only).
    const QList<SupportSlot> &shownSlots() const { return m_slots; }
    QLabel *browserTitle(int slot) const { return m_titles.at(slot); }
    QLabel *browserWarning(int slot) const { return m_warnings.at(slot); }
    QToolBar *toolbar() const { return m_toolbar; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void paintIcons();

    QToolBar *m_toolbar = nullptr;
    QScrollArea *m_scroll = nullptr;
    std::array<QWidget *, kSupportSlotCount> m_slotWidgets{};
    std::array<QLabel *, kSupportSlotCount> m_titles{};
    std::array<QLabel *, kSupportSlotCount> m_warnings{};
    QList<SupportSlot> m_slots;
    int m_currentFeature = 5;
    RowsOf m_rowsOf;
};

// The support watcher palette (hosted by dwBrowserSupport). While it exists it is the program's support
// watcher: ShowSupportWarnings reaches it with each new feature at the caret.
class fwCompatabilityBar : public QWidget, public SupportWatcherPalette, public SupportWatcher
{
    Q_OBJECT
public:
    explicit fwCompatabilityBar(QWidget *parent = nullptr);
    ~fwCompatabilityBar() override;

    // Shows the feature's support, captions dwBrowserSupport "Support Watcher: <title>" and, while the
    // palette shows, keeps its dock window shown without taking the focus.
    void SetUpWarnings(int featureCode) override;
    int CurrentFeature() const override { return m_infoBar->CurrentFeature(); }
    void ShowInfo() override;
    void ShowCompatabilityInfo() override;

    InfoBar *infoBar() const { return m_infoBar; }

private:
    InfoBar *m_infoBar;
};
