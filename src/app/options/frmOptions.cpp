/*
 * Builds the modal Options dialog from four tabs and moves settings between the stored options and
 * its controls. The constructor builds every tab first, then gives the Formatting sample its lexer
 * and fills the browser tree, then loads the stored settings; each of those later steps needs the
 * widgets the tab builders created. Token style edits collect in m_pendingStyles, one entry per
 * TokenKinds() position, which colours the Syntax Style sample and is stored only when OK runs
 * ApplyOptions. Cancel, or closing the window, drops all pending edits. Only the Format Open Style
 * Sheets button changes anything while the window is open.
 */
#include "options/frmOptions.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "document/LexClass.h"
#include "model/ColourValues.h"
#include "options/FormattingSampleEdit.h"
#include "options/TargetBrowserTree.h"
#include "shell/FrameCommands.h"
#include "shell/FrameQuestions.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"

namespace {

// A style sheet with every kind of token the Syntax Style tab styles.
const QString kSyntaxSample = QStringLiteral("/* Comments */\n"
                                             "@media screen {\n"
                                             "  h1, p.note {\n"
                                             "    color: navy !important;\n"
                                             "    colr: red;\n"
                                             "    width: wide;\n"
                                             "  }\n"
                                             "}\n");

// The token types whose stored styles colour the Formatting tab's sample, in the order they are set.
constexpr int kFormattingSampleTypes[] = {24, 19, 20, 17, 23, 21, 2, 6};

// Unpacks a packed colour int with RedOf/GreenOf/BlueOf; toBgr below packs one with RGBColor, and
// neither carries alpha.
QColor fromBgr(int bgr)
{
    return QColor(RedOf(bgr), GreenOf(bgr), BlueOf(bgr));
}

int toBgr(const QColor &colour)
{
    return RGBColor(colour.red(), colour.green(), colour.blue());
}

// Builds a new font on each call: 9-point Courier New, with a fixed-pitch typewriter hint so Qt
// picks another monospace face where Courier New is missing.
QFont sampleFont()
{
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// A sample edit control coloured by the program's own lexer.
LexClass *giveLexer(SourceEditControl *control)
{
    // The caller keeps the returned lexer so that token styles can be pushed into it later without
    // going back through the control.
    auto *lexer = new LexClass(control);
    lexer->setDefaultFont(sampleFont());
    lexer->setFont(sampleFont(), -1);
    control->setLexer(lexer);
    return lexer;
}

// A sample's horizontal scroll bar shows only when a line is wider than the control.
void fitScrollWidth(SourceEditControl *control)
{
    // Margin 1 gets zero width. A scroll width of 1 with tracking on starts with no horizontal
    // scroll room, and Scintilla widens it only as wider lines are drawn.
    control->setMarginWidth(1, 0);
    control->sci(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    control->sci(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
}

// Everything in a sample counts as uncoloured again.
void recolour(SourceEditControl *control)
{
    // Moving the styled end back to position 0 makes the lexer restyle the whole text; the update
    // repaints it with the new styles.
    control->sci(QsciScintillaBase::SCI_STARTSTYLING, 0, 0);
    control->viewport()->update();
}

QToolButton *makeSwatch(const QString &objectName, const QString &accessibleName, QWidget *parent)
{
    auto *swatch = new QToolButton(parent);
    swatch->setObjectName(objectName);
    swatch->setAccessibleName(accessibleName);
    swatch->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The swatch is three text lines wide and one tall; a font height of 15 gives a 45×15 icon.
    const int height = swatch->fontMetrics().height();
    swatch->setIconSize(QSize(height * 3, height));
    return swatch;
}

} // namespace

// The tabs must exist before SetupColorCoding, which needs Formatting, and before
// SetupSupportWatcher, which needs BrowserList. LoadOptions comes last, because it fills controls
// that both of those steps set up.
frmOptions::frmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    // The default asks a QColorDialog parented to this window; it returns an invalid colour on
    // cancel, and editColour then leaves everything unchanged. The member can be replaced after
    // construction.
    chooseColour = [this](const QColor &start, const QString &title) {
        return QColorDialog::getColor(start, this, title);
    };

    TabStrip = new QTabWidget(this);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->addTab(buildSyntaxStyleTab(), QStringLiteral("Syntax Style"));
    TabStrip->addTab(buildCodingTab(), QStringLiteral("Coding"));
    TabStrip->addTab(buildFormattingTab(), QStringLiteral("Formatting"));
    TabStrip->addTab(buildBrowserSupportTab(), QStringLiteral("Browser Support"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Settings are stored before accept(), so they are already written when exec() returns in
    // EditOptions.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        ApplyOptions();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip, 1);
    layout->addLayout(buttons);

    SetupColorCoding();
    SetupSupportWatcher();
    LoadOptions();
    TabStrip->setCurrentIndex(0);
}

frmOptions::~frmOptions() = default;

// adjustSize() runs first so that width() and height() are final before centring. For example, an
// available area from (0,0) to 1920×1040 has its centre at (959,519); a 600×400 window then moves
// to (659,319). Without a parent the primary screen is used.
void frmOptions::EditOptions()
{
    adjustSize();
    if (const QScreen *screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    exec();
}

// Reads every tab's stored settings into its controls; calling it again throws away any pending
// edits.
void frmOptions::LoadOptions()
{
    LoadTextEditingOptions();
    LoadBrowserSupportOptions();
    LoadFormattingOptions();
    LoadCodingOptions();
}

// Stores all four tabs, whether or not anything on them changed.
void frmOptions::ApplyOptions()
{
    ApplyTextEditingOptions();
    ApplyBrowserSupportOptions();
    ApplyFormattingOptions();
    ApplyCodingOptions();
}

// ---- Syntax Style ------------------------------------------------------------------------------

QWidget *frmOptions::buildSyntaxStyleTab()
{
    TextEditingOptions = new QWidget;
    TextEditingOptions->setObjectName(QStringLiteral("TextEditingOptions"));

    TokenTypeChooser = new QListWidget(TextEditingOptions);
    TokenTypeChooser->setObjectName(QStringLiteral("TokenTypeChooser"));
    // Rows follow TokenKinds() order, and chosenKind maps a row's caption back to its index. That
    // keeps a row, a TokenKinds() entry and an m_pendingStyles entry in step.
    for (const TokenKind &kind : TokenKinds())
        TokenTypeChooser->addItem(QString::fromLatin1(kind.caption));
    TokenTypeChooser->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto *chooserLabel = new QLabel(QStringLiteral("Language Feature"), TextEditingOptions);
    chooserLabel->setBuddy(TokenTypeChooser);

    auto *style = new QGroupBox(QStringLiteral("Feature Style"), TextEditingOptions);
    style->setObjectName(QStringLiteral("EditorStyle"));
    TextColor = makeSwatch(QStringLiteral("TextColor"), QStringLiteral("Text Color"), style);
    BackgroundColor = makeSwatch(QStringLiteral("BackgroundColor"), QStringLiteral("Background Color"), style);
    auto *textLabel = new QLabel(QStringLiteral("Text Color"), style);
    textLabel->setBuddy(TextColor);
    auto *backgroundLabel = new QLabel(QStringLiteral("Background Color"), style);
    backgroundLabel->setBuddy(BackgroundColor);
    Bold = new QCheckBox(QStringLiteral("Bold"), style);
    Bold->setObjectName(QStringLiteral("Bold"));
    Italic = new QCheckBox(QStringLiteral("Italic"), style);
    Italic->setObjectName(QStringLiteral("Italic"));
    UseDefaultTokenStyle = new QPushButton(QStringLiteral("Use Defaults"), style);
    UseDefaultTokenStyle->setObjectName(QStringLiteral("UseDefaultTokenStyle"));
    auto *styleGrid = new QGridLayout(style);
    styleGrid->addWidget(textLabel, 0, 0);
    styleGrid->addWidget(backgroundLabel, 0, 1);
    styleGrid->addWidget(TextColor, 1, 0, Qt::AlignLeft);
    styleGrid->addWidget(BackgroundColor, 1, 1, Qt::AlignLeft);
    styleGrid->addWidget(Bold, 2, 0);
    styleGrid->addWidget(Italic, 2, 1);
    styleGrid->addWidget(UseDefaultTokenStyle, 3, 0, 1, 2, Qt::AlignLeft);
    styleGrid->setColumnStretch(2, 1);

    SyntaxSample = new SourceEditControl(TextEditingOptions);
    SyntaxSample->setObjectName(QStringLiteral("SyntaxSample"));
    SyntaxSample->setAccessibleName(QStringLiteral("Sample"));
    fitScrollWidth(SyntaxSample);
    m_syntaxLexer = giveLexer(SyntaxSample);
    SyntaxSample->setText(kSyntaxSample);
    SyntaxSample->setReadOnly(true);
    // Nine lines: the sample's eight, plus the empty line after its final newline.
    SyntaxSample->setMinimumHeight(SyntaxSample->fontMetrics().lineSpacing() * 9);
    auto *sampleLabel = new QLabel(QStringLiteral("Sample"), TextEditingOptions);
    sampleLabel->setBuddy(SyntaxSample);

    FormatNow = new QPushButton(QStringLiteral("Format Open Style Sheets"), TextEditingOptions);
    FormatNow->setObjectName(QStringLiteral("FormatNow"));

    auto *left = new QVBoxLayout;
    left->addWidget(chooserLabel);
    left->addWidget(TokenTypeChooser, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(style);
    right->addWidget(sampleLabel);
    right->addWidget(SyntaxSample, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(FormatNow);
    auto *layout = new QVBoxLayout(TextEditingOptions);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // SetupTokenStyles sets Bold and Italic. Their toggled handlers then write back the values
    // just read, so switching kinds only recolours the sample and never alters a pending style.
    connect(TokenTypeChooser, &QListWidget::currentRowChanged, this, [this] { SetupTokenStyles(); });
    connect(TextColor, &QToolButton::clicked, this, [this] { editColour(false); });
    connect(BackgroundColor, &QToolButton::clicked, this, [this] { editColour(true); });
    connect(Bold, &QCheckBox::toggled, this, [this](bool on) {
        // A negative kind means no row is chosen, so the change is ignored.
        if (const int kind = chosenKind(); kind >= 0) {
            m_pendingStyles[size_t(kind)].bold = on;
            colourSyntaxSample();
        }
    });
    connect(Italic, &QCheckBox::toggled, this, [this](bool on) {
        if (const int kind = chosenKind(); kind >= 0) {
            m_pendingStyles[size_t(kind)].italic = on;
            colourSyntaxSample();
        }
    });
    connect(UseDefaultTokenStyle, &QPushButton::clicked, this, [this] {
        const int kind = chosenKind();
        if (kind < 0)
            return;
        // Resets only the chosen kind's pending style. The stored style changes only on OK.
        m_pendingStyles[size_t(kind)] = DefaultTokenStyleValues(TokenKinds()[size_t(kind)].tokenType);
        SetupTokenStyles();
        colourSyntaxSample();
    });
    connect(FormatNow, &QPushButton::clicked, this, [] {
        // With the separators as stored, not as the Formatting tab may have them pending.
        if (frmMain *frame = GetMainForm())
            FrameCommands::of(frame)->FormatAllStyleSheets();
    });
    return TextEditingOptions;
}

// Returns -1 when the list has no current item; otherwise it returns whatever tokenKindIndex gives
// for the caption.
int frmOptions::chosenKind() const
{
    const QListWidgetItem *item = TokenTypeChooser->currentItem();
    return item ? tokenKindIndex(item->text()) : -1;
}

void frmOptions::LoadTextEditingOptions()
{
    m_pendingStyles = ::LoadSyntaxStyleOptions();
    // If row 0 is already current, no currentRowChanged fires, so the explicit call below still
    // refreshes the controls after a reload.
    TokenTypeChooser->setCurrentRow(0);
    SetupTokenStyles();
    colourSyntaxSample();
}

void frmOptions::ApplyTextEditingOptions()
{
    ::ApplySyntaxStyleOptions(m_pendingStyles);
}

void frmOptions::SetupTokenStyles()
{
    const int kind = chosenKind();
    if (kind < 0)
        return;
    const TokenStyleValues style = m_pendingStyles[size_t(kind)];
    // A colour of -1 means the kind has no colour of its own. The swatch then shows the palette's
    // window-text or button colour, and the pending value stays -1.
    showSwatch(TextColor, style.textColor == -1 ? palette().color(QPalette::WindowText) : fromBgr(style.textColor));
    showSwatch(BackgroundColor,
               style.backgroundColor == -1 ? palette().color(QPalette::Button) : fromBgr(style.backgroundColor));
    Italic->setChecked(style.italic);
    Bold->setChecked(style.bold);
}

void frmOptions::showSwatch(QToolButton *swatch, const QColor &colour)
{
    // The border uses the rect shrunk by one pixel because a drawn rectangle reaches one pixel
    // past its width and height. A 45×15 fill gets a 44×14 rect whose edges land on the last row
    // and column. The colour is also kept in the "colour" property.
    QPixmap fill(swatch->iconSize());
    fill.fill(colour);
    QPainter painter(&fill);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(fill.rect().adjusted(0, 0, -1, -1));
    painter.end();
    swatch->setIcon(QIcon(fill));
    swatch->setProperty("colour", colour);
}

void frmOptions::editColour(bool background)
{
    const int kind = chosenKind();
    if (kind < 0 || !chooseColour)
        return;
    // The dialog starts from the last colour chosen in this window, for either swatch, not from
    // the swatch's current colour.
    const QColor chosen =
        chooseColour(m_lastChosenColour, background ? QStringLiteral("Edit Background Color") : QStringLiteral("Edit Text Color"));
    if (!chosen.isValid())
        return;
    m_lastChosenColour = chosen;
    // The choice is written as a packed int into whichever field the button edits. The swatch and
    // sample then show it at once.
    TokenStyleValues &style = m_pendingStyles[size_t(kind)];
    (background ? style.backgroundColor : style.textColor) = toBgr(chosen);
    showSwatch(background ? BackgroundColor : TextColor, chosen);
    colourSyntaxSample();
}

void frmOptions::colourSyntaxSample()
{
    // Pushes every kind's pending style, not just the edited one, so the sample always matches the
    // whole pending set.
    for (int i = 0; i < kTokenKindCount; ++i)
        m_syntaxLexer->setTokenStyle(TokenKinds()[size_t(i)].tokenType, m_pendingStyles[size_t(i)], sampleFont());
    recolour(SyntaxSample);
}

// ---- Coding ------------------------------------------------------------------------------------

QWidget *frmOptions::buildCodingTab()
{
    CodingOptions = new QWidget;
    CodingOptions->setObjectName(QStringLiteral("CodingOptions"));
    Shorthands = new QCheckBox(QStringLiteral("Use shorthand properties"), CodingOptions);
    Shorthands->setObjectName(QStringLiteral("Shorthands"));
    TypeAhead = new QCheckBox(QStringLiteral("Code auto-complete active"), CodingOptions);
    TypeAhead->setObjectName(QStringLiteral("TypeAhead"));
    DefaultLengthUnits = new QComboBox(CodingOptions);
    DefaultLengthUnits->setObjectName(QStringLiteral("DefaultLengthUnits"));
    DefaultLengthUnits->setEditable(false);
    auto *unitsLabel = new QLabel(QStringLiteral("Default units for length editors"), CodingOptions);
    unitsLabel->setBuddy(DefaultLengthUnits);

    auto *units = new QHBoxLayout;
    units->addWidget(unitsLabel);
    units->addWidget(DefaultLengthUnits);
    units->addStretch(1);
    auto *layout = new QVBoxLayout(CodingOptions);
    layout->addWidget(Shorthands);
    layout->addWidget(TypeAhead);
    layout->addLayout(units);
    layout->addStretch(1);
    return CodingOptions;
}

void frmOptions::LoadCodingOptions()
{
    const ::CodingOptions options = ::LoadCodingOptions();
    TypeAhead->setChecked(options.typeAhead);
    Shorthands->setChecked(options.useShorthands);
    // Clearing first keeps repeated loads from duplicating the unit list.
    DefaultLengthUnits->clear();
    DefaultLengthUnits->addItems(LengthUnitChoices());
    DefaultLengthUnits->setCurrentIndex(lengthUnitIndex(options.preferredUnits));
}

void frmOptions::ApplyCodingOptions()
{
    ::ApplyCodingOptions({TypeAhead->isChecked(), Shorthands->isChecked(), DefaultLengthUnits->currentText()});
}

// ---- Formatting --------------------------------------------------------------------------------

QWidget *frmOptions::buildFormattingTab()
{
    FormattingOptions = new QWidget;
    FormattingOptions->setObjectName(QStringLiteral("FormattingOptions"));
    Text1 = new QLabel(QStringLiteral("Format the statement below as you'd like Quenlith to format \n"
                                      "statements. You may add spaces, tabs and returns\n"
                                      "\n"
                                      "* before and after the {\n"
                                      "* between properties\n"
                                      "* before the }\n"
                                      "* after the } - this will be the space between statements"),
                       FormattingOptions);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setTextFormat(Qt::PlainText);
    Formatting = new FormattingSampleEdit(FormattingOptions);
    Formatting->setObjectName(QStringLiteral("Formatting"));
    Formatting->setAccessibleName(QStringLiteral("Formatting sample"));
    // At least eight text lines high, so the sample statement shows without scrolling.
    Formatting->setMinimumHeight(Formatting->fontMetrics().lineSpacing() * 8);
    // The sample is all about whitespace: blanks and tabs are shown.
    Formatting->setWhitespaceVisibility(QsciScintilla::WsVisible);
    fitScrollWidth(Formatting);
    Text1->setBuddy(Formatting);

    auto *layout = new QVBoxLayout(FormattingOptions);
    layout->addWidget(Text1);
    layout->addWidget(Formatting, 1);
    return FormattingOptions;
}

void frmOptions::SetupColorCoding()
{
    // This lexer takes its colours from the stored token styles, not from m_pendingStyles, so
    // style edits made in this window do not show here. A type whose stored style readTokenStyle
    // rejects keeps the lexer's default style.
    m_sampleLexer = giveLexer(Formatting);
    for (int type : kFormattingSampleTypes) {
        TokenStyleValues style;
        if (readTokenStyle(GetTokenStyle(type), &style))
            m_sampleLexer->setTokenStyle(type, style, sampleFont());
    }
}

void frmOptions::LoadFormattingOptions()
{
    // The edited sample itself is what ApplyFormattingOptions stores.
    Formatting->setSample(::LoadFormattingOptions());
}

void frmOptions::ApplyFormattingOptions()
{
    ::ApplyFormattingOptions(Formatting->sample());
}

// ---- Browser Support ---------------------------------------------------------------------------

QWidget *frmOptions::buildBrowserSupportTab()
{
    SupportWatcherOptions = new QWidget;
    SupportWatcherOptions->setObjectName(QStringLiteral("SupportWatcherOptions"));
    BrowserList = newTargetBrowserTree(SupportWatcherOptions);
    auto *label = new QLabel(QStringLiteral("Show browser support information for which browsers"),
                             SupportWatcherOptions);
    label->setBuddy(BrowserList);
    auto *layout = new QVBoxLayout(SupportWatcherOptions);
    layout->addWidget(label);
    layout->addWidget(BrowserList, 1);
    return SupportWatcherOptions;
}

void frmOptions::SetupSupportWatcher()
{
    // The nodes must exist before LoadBrowserSupportOptions ticks the stored ones; the constructor
    // calls this first.
    addTargetBrowserNodes(BrowserList);
}

void frmOptions::LoadBrowserSupportOptions()
{
    tickStoredTargetBrowsers(BrowserList);
}

void frmOptions::ApplyBrowserSupportOptions()
{
    storeTickedTargetBrowsers(BrowserList);
}

// ---- the frame's entry -------------------------------------------------------------------------

void installOptionsWindow()
{
    // Each run builds a new window parented to the main form, which reads the stored settings in
    // its constructor. Pending edits therefore never carry over from one showing to the next.
    frameDialogs().EditOptions = [] {
        frmOptions window(GetMainForm());
        window.EditOptions();
    };
}
