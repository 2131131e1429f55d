#include "properties/ColorEditor.h"

#include "document/AnswerWait.h"
#include "shell/ObjectLookup.h"

#include "model/CssValueComponents.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>

#include "model/ColourValues.h"
#include "model/PropertyCodes.h"
#include "model/SheetValueLists.h"
#include "model/ValueLists.h"
#include "properties/DeclarationValue.h"
#include "properties/Eyedropper.h"

namespace {
ColorEditor::ColourDialogRunner &dialogRunner()
{
    static ColorEditor::ColourDialogRunner runner;
    return runner;
}

bool runColourDialog(int &colour, QWidget *owner)
{
    const QColor chosen = QColorDialog::getColor(ProgramColourToQColor(colour), owner);
    if (!chosen.isValid())
        return false;
    colour = RGBColor(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

// The palette role that draws each system colour, by its index in the system colour table.
QColor systemColour(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0: return palette.color(QPalette::Button);                          // scrollbar
    case 1: return palette.color(QPalette::Window);                          // background (desktop)
    case 2: return palette.color(QPalette::Highlight);                       // activecaption
    case 3: return palette.color(QPalette::Inactive, QPalette::Highlight);   // inactivecaption
    case 4: return palette.color(QPalette::Window);                          // menu
    case 5: return palette.color(QPalette::Base);                            // window
    case 6: return palette.color(QPalette::Shadow);                          // windowframe
    case 7: return palette.color(QPalette::WindowText);                      // menutext
    case 8: return palette.color(QPalette::Text);                            // windowtext
    case 9: return palette.color(QPalette::HighlightedText);                 // captiontext
    case 10: case 11: return palette.color(QPalette::Window);                // active/inactive border
    case 12: return palette.color(QPalette::Dark);                           // appworkspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);                         // buttonface
    case 16: return palette.color(QPalette::Mid);                            // buttonshadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);       // graytext
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Disabled, QPalette::WindowText); // inactivecaptiontext
    case 20: return palette.color(QPalette::Light);                          // buttonhighlight
    case 21: return palette.color(QPalette::Shadow);                         // threeddarkshadow
    case 22: return palette.color(QPalette::Midlight);                       // threedlight
    case 23: return palette.color(QPalette::ToolTipText);                    // infotext
    case 24: return palette.color(QPalette::ToolTipBase);                    // infobackground
    default: return palette.color(QPalette::Button);
    }
}
} // namespace

QColor ProgramColourToQColor(int colour)
{
    if (IsSystemColorReference(colour))
        return systemColour(SystemColorIndex(colour));
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// ---- swatch ----

ColourSwatch::ColourSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setCursor(Qt::PointingHandCursor);
    m_colour = palette().color(QPalette::Button);
}

void ColourSwatch::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(contentsRect(), m_colour);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    if (isEnabled() && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

// ---- editor ----

void ColorEditor::setColourDialogRunner(ColourDialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

ColorEditor::ColorEditor(QWidget *parent)
    : QWidget(parent),
      m_mode(new QComboBox(this)),
      m_selector(new QComboBox(this)),
      m_rgb(new QLineEdit(this)),
      m_hex(new QLineEdit(this)),
      m_preview(new ColourSwatch(this)),
      m_picker(new Eyedropper(this))
{
    m_mode->setObjectName(QStringLiteral("ColorMode"));
    m_selector->setObjectName(QStringLiteral("ColorSelector"));
    m_rgb->setObjectName(QStringLiteral("RGBEditText"));
    m_hex->setObjectName(QStringLiteral("HexEditText"));
    m_preview->setObjectName(QStringLiteral("ColorPreview"));
    m_preview->setToolTip(QStringLiteral("Click to pick a color using a color chooser"));

    m_mode->addItems(ColourModeCaptions());
    m_mode->setCurrentIndex(-1);
    // The three value controls share one place: only the one of the mode shows (the hexadecimal box until a
    // value or a mode says otherwise).
    showOnly(m_hex);

    // Mode, then the one value control its mode shows (the hidden two take no room), then the swatch and the
    // eyedropper as squares as high as the lists.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mode);
    for (QWidget *w : {static_cast<QWidget *>(m_selector), static_cast<QWidget *>(m_rgb),
                       static_cast<QWidget *>(m_hex)}) {
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(w, 1);
    }
    const int side = m_mode->sizeHint().height();
    m_preview->setFixedSize(side, side);
    m_picker->setFixedSize(side, side);
    m_picker->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_preview);
    layout->addWidget(m_picker);
    m_mode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_selector->setMinimumContentsLength(6);
    m_mode->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Laid out, and at its size hint from the start, for hosts that place it by hand as well.
    resize(sizeHint());

    for (QWidget *w : {static_cast<QWidget *>(m_mode), static_cast<QWidget *>(m_selector),
                       static_cast<QWidget *>(m_rgb), static_cast<QWidget *>(m_hex)})
        w->installEventFilter(this);

    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        UpdateEditor();
        // Choosing how to give the colour is no colour yet: the value written stays until one is given.
        if (!GetValue().isEmpty())
            PropertyHasChanged();
    });
    connect(m_selector, &QComboBox::currentIndexChanged, this, [this] {
        const QString chosen = m_selector->currentText();
        ValueIsBad(!chosen.isEmpty() && !IsAcceptedColourValue(propertyText(), chosen));
        PropertyHasChanged();
        SetUpPreview();
        SetDirty(false);
    });
    connect(m_hex, &QLineEdit::textChanged, this, [this] { onBoxEdited(m_hex); });
    connect(m_rgb, &QLineEdit::textChanged, this, [this] { onBoxEdited(m_rgb); });
    connect(m_preview, &ColourSwatch::clicked, this, [this] { EditColorWithDialogGM(); });
    connect(m_picker, &Eyedropper::sampled, this,
            [this](int colour) { m_preview->setColour(ProgramColourToQColor(colour)); });
    connect(m_picker, &Eyedropper::picked, this, [this](int colour) {
        takeColour(colour);
        SetDirty(true);
    });
}

ColourMode ColorEditor::currentMode() const
{
    const int index = m_mode->currentIndex();
    return index < 0 ? ColourMode::NoMode : ColourMode(index);
}

void ColorEditor::setMode(ColourMode mode)
{
    m_mode->setCurrentIndex(int(mode));
}

bool ColorEditor::Sampling() const
{
    return m_picker->Sampling();
}

QString ColorEditor::GetValue()
{
    return ComposeColourValue(currentMode(), m_selector->currentText(), m_rgb->text(), m_hex->text());
}

void ColorEditor::PropertyHasChanged()
{
    notifyHostOfChange(GetValue());
    SetDirty(true);
}

void ColorEditor::showOnly(QWidget *control)
{
    for (QWidget *w : {static_cast<QWidget *>(m_selector), static_cast<QWidget *>(m_rgb),
                       static_cast<QWidget *>(m_hex)})
        w->setVisible(w == control);
}

void ColorEditor::fillSelector(const QStringList &items)
{
    const QSignalBlocker blocker(m_selector);
    m_selector->clear();
    m_selector->addItems(items);
    m_selector->setCurrentIndex(-1);
}

QStringList ColorEditor::itemsOfMode(ColourMode mode) const
{
    switch (mode) {
    case ColourMode::Keywords: return LoadColorKeywords();
    case ColourMode::UIKeywords: return LoadSystemColorKeywords();
    case ColourMode::Current: {
        // The sheet's colours are read up to ";" or "}" and may carry the blanks before it, a marker or line
        // breaks; as entries they are colours, so the loaded value finds its own entry again.
        QStringList colours;
        for (const QString &colour : GetCurrentColorsList()) {
            const QString entry = CurrentColourEntry(colour);
            if (!entry.isEmpty() && !colours.contains(entry))
                colours << entry;
        }
        return colours;
    }
    default: return {};
    }
}

void ColorEditor::SetValue(const QString &value)
{
    ValueIsBad(false);
    if (value.isEmpty())
        return;
    const QString s = splitImportant(value, nullptr);
    if (s == GetValue())
        return;

    const ColourMode mode = ColourModeForValue(s);
    switch (mode) {
    case ColourMode::Keywords:
    case ColourMode::UIKeywords:
        showOnly(m_selector);
        fillSelector(itemsOfMode(mode));
        break;
    case ColourMode::RGB:
        showOnly(m_rgb);
        m_rgb->setText(RGBBoxTextFor(s));
        break;
    case ColourMode::Hex:
        showOnly(m_hex);
        m_hex->setText(HexBoxTextFor(s));
        break;
    default:
        showOnly(m_selector);
        fillSelector(itemsOfMode(ColourMode::Current));
        ValueIsBad(!IsAcceptedColourValue(propertyText(), s));
        break;
    }
    int found = m_selector->findText(s, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0 && IsListColourMode(mode)) {
        // A value the list lacks ("transparent", var(), a colour the sheet no longer uses) is shown as
        // written, and stays so until the user picks another.
        const QSignalBlocker blocker(m_selector);
        m_selector->addItem(s);
        found = m_selector->count() - 1;
    }
    if (found >= 0)
        m_selector->setCurrentIndex(found);
    if (currentMode() != mode)
        setMode(mode);
    UpdateEditor();
}

void ColorEditor::UpdateEditor()
{
    const QString remembered = m_selector->currentText();
    const ColourMode mode = currentMode();
    if (IsListColourMode(mode)) {
        showOnly(m_selector);
        const QSignalBlocker blocker(m_selector);
        const bool added = m_selector->currentIndex() >= 0
                           && !itemsOfMode(mode).contains(remembered);
        fillSelector(itemsOfMode(mode));
        // A value shown as written keeps its entry when the list is filled again.
        if (added && mode == ColourModeForValue(remembered))
            m_selector->addItem(remembered);
        m_selector->setCurrentIndex(m_selector->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (mode == ColourMode::RGB) {
        showOnly(m_rgb);
    } else if (mode == ColourMode::Hex) {
        showOnly(m_hex);
    }
    SetUpPreview();
}

void ColorEditor::SetUpPreview()
{
    m_preview->setColour(ProgramColourToQColor(GetSystemColorValue()));
}

int ColorEditor::GetSystemColorValue()
{
    // A colour keyword is read as CSS reads it, in any letter case and with its escapes undone ("Blue").
    const QString value = GetValue().trimmed();
    const QStringList keywords = valueKeywords(value);
    if (keywords.size() == 1 && readValueComponents(value).items.size() == 1)
        return ColorValueToRGB(keywords.front());
    return ColorValueToRGB(value);
}

void ColorEditor::Enable()
{
    setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(m_mode), static_cast<QWidget *>(m_preview),
                       static_cast<QWidget *>(m_selector), static_cast<QWidget *>(m_hex),
                       static_cast<QWidget *>(m_rgb)})
        w->setEnabled(true);
    // The eyedropper stays off where the desktop gives it no way to read the screen.
    m_picker->setEnabled(m_picker->backend() != Eyedropper::Backend::Unavailable);
}

void ColorEditor::Disable()
{
    for (QWidget *w : {static_cast<QWidget *>(m_mode), static_cast<QWidget *>(m_preview),
                       static_cast<QWidget *>(m_selector), static_cast<QWidget *>(m_hex),
                       static_cast<QWidget *>(m_rgb), static_cast<QWidget *>(m_picker)})
        w->setEnabled(false);
}

void ColorEditor::Clear()
{
    fillSelector({});
    m_rgb->setText(QString());
    m_hex->setText(QString());
    // A new editor starts in the hexadecimal mode; later clears keep the mode the user chose.
    if (currentMode() == ColourMode::NoMode)
        setMode(ColourMode::Hex);
    UpdateEditor();
    m_preview->setColour(QApplication::palette().color(QPalette::Button));
}

void ColorEditor::EditProperty()
{
    if (!isEnabled())
        return;
    if (!m_hex->isHidden()) {
        if (m_hex->isEnabled())
            m_hex->setFocus(Qt::OtherFocusReason);
    } else if (!m_rgb->isHidden()) {
        if (m_rgb->isEnabled())
            m_rgb->setFocus(Qt::OtherFocusReason);
    } else if (!m_selector->isHidden() && m_selector->isEnabled()) {
        m_selector->setFocus(Qt::OtherFocusReason);
    }
}

void ColorEditor::ValueIsBad(bool bad)
{
    m_bad = bad;
    setValueTextBad(m_selector, bad);
}

bool ColorEditor::boxShownBad(const QLineEdit *box) const
{
    return box->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

void ColorEditor::paintBox(QLineEdit *box)
{
    const ColourMode boxMode = box == m_hex ? ColourMode::Hex : ColourMode::RGB;
    setValueTextBad(box, !ColourBoxTextValid(boxMode, box->text(), propertyText()));
}

QString ColorEditor::propertyText() const
{
    // A colour field bound to no property (the border's and the outline's colour part) judges its value as a
    // colour: the name of number 0 is no property's.
    return PropertyName() == 0 ? QString() : PropertyNumberToName(PropertyName());
}

void ColorEditor::onBoxEdited(QLineEdit *box)
{
    // A whole colour pasted into a part's box ("#ff0000" into the digits, "rgb(255, 0, 0)" between the
    // brackets) is that colour: shown as a loaded one is (the box of its own way, which reports it), never
    // written wrapped in a second "#" or "rgb(".
    const QString whole = WholeColourInBox(box == m_hex ? ColourMode::Hex : ColourMode::RGB, box->text(), propertyText());
    if (!whole.isEmpty()) {
        {
            // Shown in one go, then reported once: the steps on the way (the box emptied, the mode not yet
            // switched) are no values to write.
            const QSignalBlocker quietHex(m_hex);
            const QSignalBlocker quietRgb(m_rgb);
            const QSignalBlocker quietList(m_selector);
            const QSignalBlocker quietMode(m_mode);
            box->clear();
            SetValue(whole);
        }
        UpdateEditor();
        if (QLineEdit *shown = visibleBox())
            paintBox(shown);
        PropertyHasChanged();
        return;
    }
    PropertyHasChanged();
    UpdateEditor();
    paintBox(box);
}

void ColorEditor::takeColour(int colour)
{
    m_preview->setColour(ProgramColourToQColor(colour));
    if (!m_rgb->isHidden()) {
        m_rgb->setText(RGBToArgumentList(colour));
        setMode(ColourMode::RGB);
    } else {
        m_hex->setText(RGBToHexDigits(colour));
        setMode(ColourMode::Hex);
    }
}

bool ColorEditor::SelectColor(int &colour)
{
    int chosen = colour;
    const bool confirmed = dialogRunner() ? dialogRunner()(chosen, this) : runColourDialog(chosen, this);
    if (confirmed)
        colour = chosen;
    return confirmed;
}

void ColorEditor::EditColorWithDialogGM()
{
    // The colour chosen goes to the rule the palette showed when the dialog opened.
    const std::unique_ptr<AnswerWait> wait = holdPaletteRuleAcrossDialog();
    int colour = GetSystemColorValue();
    if (!SelectColor(colour))
        return;
    takeColour(colour);
    SetDirty(true);
    PreviewIfDirty();
}

QLineEdit *ColorEditor::visibleBox() const
{
    if (!m_hex->isHidden())
        return m_hex;
    if (!m_rgb->isHidden())
        return m_rgb;
    return nullptr;
}

void ColorEditor::Paste()
{
    if (QLineEdit *box = visibleBox())
        box->insert(QApplication::clipboard()->text());
}

void ColorEditor::Copy()
{
    if (QLineEdit *box = visibleBox())
        QApplication::clipboard()->setText(box->selectedText());
}

void ColorEditor::Cut()
{
    if (QLineEdit *box = visibleBox()) {
        QApplication::clipboard()->setText(box->selectedText());
        box->insert(QString());
    }
}

bool ColorEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        PropertyHasFocus();
    } else if (event->type() == QEvent::KeyPress && (watched == m_hex || watched == m_rgb)) {
        const char16_t code = typedCharacterCode(static_cast<QKeyEvent *>(event));
        if (code != 0 && !ColourBoxAcceptsKey(watched == m_hex ? ColourMode::Hex : ColourMode::RGB, code))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
