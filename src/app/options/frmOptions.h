#pragma once

#include <QColor>
#include <QDialog>

#include <functional>

#include "options/OptionsSettings.h"

class FormattingSampleEdit;
class LexClass;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class SourceEditControl;

// The Options window: the source editor's token styles, the whitespace of the CSS the program writes, the
// coding aids and the browsers whose support is reported. Every edit stays in the window until OK, which stores
// every setting of every tab; Cancel and the close box store nothing. Only "Format Open Style Sheets" acts at
// once.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmOptions(QWidget *parent = nullptr);
    ~frmOptions() override;

    // Shows the window modally; returns once it has closed.
    void EditOptions();

    void LoadOptions();
    void ApplyOptions();

    // ---- the tabs' own steps
    void LoadTextEditingOptions();
    void ApplyTextEditingOptions();
    void LoadBrowserSupportOptions();
    void ApplyBrowserSupportOptions();
    void LoadFormattingOptions();
    void ApplyFormattingOptions();
    void LoadCodingOptions();
    void ApplyCodingOptions();
    void SetupColorCoding();
    void SetupSupportWatcher();
    // Shows the chosen token kind's pending style.
    void SetupTokenStyles();

    // The pending style of a token kind (chooser index).
    const TokenStyleValues &pendingTokenStyle(int index) const { return m_pendingStyles[size_t(index)]; }

    // The colour dialog: the colour to start from and the title in, the chosen colour out (invalid when
    // cancelled). Tests answer it themselves.
    std::function<QColor(const QColor &start, const QString &title)> chooseColour;

    // ---- controls, by their names
    QTabWidget *TabStrip = nullptr;
    QWidget *TextEditingOptions = nullptr;
    QWidget *CodingOptions = nullptr;
    QWidget *FormattingOptions = nullptr;
    QWidget *SupportWatcherOptions = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    QListWidget *TokenTypeChooser = nullptr;
    QToolButton *TextColor = nullptr;
    QToolButton *BackgroundColor = nullptr;
    QCheckBox *Bold = nullptr;
    QCheckBox *Italic = nullptr;
    QPushButton *UseDefaultTokenStyle = nullptr;
    QPushButton *FormatNow = nullptr;
    SourceEditControl *SyntaxSample = nullptr;

    QLabel *Text1 = nullptr;
    FormattingSampleEdit *Formatting = nullptr;

    QCheckBox *Shorthands = nullptr;
    QCheckBox *TypeAhead = nullptr;
    QComboBox *DefaultLengthUnits = nullptr;

    QTreeWidget *BrowserList = nullptr;

private:
    QWidget *buildSyntaxStyleTab();
    QWidget *buildCodingTab();
    QWidget *buildFormattingTab();
    QWidget *buildBrowserSupportTab();

    int chosenKind() const;
    void editColour(bool background);
    void showSwatch(QToolButton *swatch, const QColor &colour);
    void colourSyntaxSample();

    SyntaxStyleOptions m_pendingStyles{};
    // The colour chosen last in the colour dialog while this window is open, for either swatch.
    QColor m_lastChosenColour = Qt::black;
    LexClass *m_sampleLexer = nullptr;
    LexClass *m_syntaxLexer = nullptr;
};

// Makes the frame's options command show this window.
void installOptionsWindow();
