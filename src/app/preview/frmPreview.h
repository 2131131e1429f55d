#pragma once

#include <QWidget>

#include "shell/PaletteInterfaces.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QToolBar;
class QToolButton;
class WebBrowserControl;

// The page a preview palette is to show. A palette that cannot be seen (its dock window hidden, or behind another
// palette's tab) keeps the newest page it is given and shows it as soon as it comes into view, so a preview shown
// again shows the front sheet, not a blank page until the next edit.
class PageWhenShown
{
public:
    PageWhenShown(QWidget *palette, WebBrowserControl *field) : m_palette(palette), m_field(field) {}
    void show(const QString &pagePath);
    // No page: the reason is shown at once in place of the page before (a page waiting is dropped).
    void showNothing(const QString &why);
    // From the palette's show event.
    void paletteShown();
    // The page kept for when the palette is shown ("" when none waits).
    QString waiting() const { return m_waiting; }

private:
    void navigate(const QString &pagePath);

    QWidget *m_palette;
    WebBrowserControl *m_field;
    QString m_waiting;
};

// The preview palette (hosted by dwPreview): the front style sheet shown on the chosen preview page, the
// live-preview switch, the preview pages (choose, add, drop, remove) and the browsers to preview in.
class frmPreview : public QWidget, public PreviewPalette
{
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);

    void ShowPreview(const QString &pagePath) override;
    void ShowNoPreview(const QString &why) override;
    void SetUpLivePreview(bool on) override;
    void SetupPreviewBrowsers() override;
    void SetUpPreviewFiles() override;

    // True while the palette itself switches live preview (the frame's echo is then ignored).
    bool SettingUp() const { return m_settingUp; }
    void SetSettingUp(bool settingUp) { m_settingUp = settingUp; }

    QCheckBox *livePreview() const { return m_livePreview; }
    QComboBox *previewDocumentChooser() const { return m_chooser; }
    WebBrowserControl *previewField() const { return m_previewField; }
    QToolBar *toolbar() const { return m_toolbar; }
    QMenu *browserMenu() const { return m_browserMenu; }

    // A toolbar button or browser menu item by its key, as a click on it.
    void Toolbar_ButtonClick(const QString &key);
    void Toolbar_ButtonMenuClick(const QString &key);
    // Files dropped on the palette, in drop order.
    void DropFiles(const QStringList &paths);

    QString waitingPage() const { return m_page.waiting(); }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void LivePreview_Click(bool checked);
    void PreviewDocumentChooser_Click();
    // Refills the chooser when the stored pages or the current page differ from what it shows.
    void followStoredPages();

    QCheckBox *m_livePreview;
    QComboBox *m_chooser;
    QToolBar *m_toolbar;
    QToolButton *m_browserButton;
    QMenu *m_browserMenu;
    WebBrowserControl *m_previewField;
    PageWhenShown m_page;
    int m_fixedBrowserItems = 0;
    bool m_settingUp = false;
    bool m_filling = false;
};

// The rule preview palette (hosted by dwPreviewRule): the page of the rule at the caret.
class fwRulePreview : public QWidget, public RulePreviewPalette
{
    Q_OBJECT
public:
    explicit fwRulePreview(QWidget *parent = nullptr);
    // Shows the page (while the palette is hidden: once it is shown); the keyboard focus stays where it was.
    void ShowPreview(const QString &pagePath) override;
    void ShowNoPreview(const QString &why) override;
    WebBrowserControl *rulePreview() const { return m_rulePreview; }
    QString waitingPage() const { return m_page.waiting(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    WebBrowserControl *m_rulePreview;
    PageWhenShown m_page;
};
