#pragma once

// The font list dialog: edits a font-family value as an ordered list of families built from the installed
// fonts and four fixed font sets. It touches neither the style sheet nor the settings; the caller applies the
// answer. A caller creates one dialog per use.

#include <QDialog>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QToolBar;

class MoreFontsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MoreFontsDialog(QWidget *parent = nullptr);

    // Lists the families of the value, shows the dialog modally and answers the value built, or nothing when
    // the user cancelled (Cancel, Esc or the close box).
    std::optional<QString> EditFonts(const QString &fonts);

    // The first steps of EditFonts without showing the dialog: the families of the value as the current list
    // and the value itself, unchanged, as the answer so far.
    void LoadFonts(const QString &fonts);

    bool WasCanceled() const { return m_wasCanceled; }
    void SetWasCanceled(bool canceled) { m_wasCanceled = canceled; }

    // The operations behind the controls.
    void SetUpFontSelectorList();
    void UpdateControls();
    void AddOneFont();
    void RemoveOneFont();
    void SetUpCurrentFonts();
    void Up();
    void Down();

    // The controls (for tests).
    QTabBar *FontSetChooser() const { return m_setChooser; }
    QListWidget *FontSelectorList() const { return m_fontList; }
    QListWidget *CurrentFontList() const { return m_currentList; }
    QLineEdit *CurrentFontText() const { return m_currentText; }
    QPushButton *AddFonts() const { return m_add; }
    QPushButton *RemoveFonts() const { return m_remove; }
    QAction *UpTool() const { return m_up; }
    QAction *DownTool() const { return m_down; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveSelectedRow(int step);

    QTabBar *m_setChooser;
    QListWidget *m_fontList;
    QListWidget *m_currentList;
    QLineEdit *m_currentText;
    QPushButton *m_add;
    QPushButton *m_remove;
    QToolBar *m_toolbar;
    QAction *m_up;
    QAction *m_down;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_wasCanceled = false;
};

// Edits a font-family value in a new font list dialog over the parent: false when the user cancelled (fonts
// untouched), else true with the answer in fonts. The form the main frame's font command takes.
bool EditFontsInDialog(QString &fonts, QWidget *parent = nullptr);
