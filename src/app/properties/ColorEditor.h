#pragma once

// The value editor of a colour property. The user picks how to give the colour (a colour already used in
// the style sheet, a named colour, a system colour, an "rgb(" value or "#" digits), types or chooses it, or
// takes it from the colour dialog (a click on the swatch) or from the screen (the eyedropper). Every change
// is reported to the host at once; typed values are kept as typed, only the dialog and the eyedropper write
// six lower-case digits or three decimal components.

#include <QComboBox>
#include <QFrame>
#include <QWidget>

#include <functional>

#include "properties/ColourEditorModes.h"
#include "properties/ValueEditor.h"

class QLineEdit;
class Eyedropper;

// A program colour (blue-green-red integer, or a system-colour reference) as the widgets draw it; system
// colours come from the application palette's roles.
QColor ProgramColourToQColor(int colour);

// The square that shows the colour of the value; a click on it opens the colour dialog.
class ColourSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget *parent = nullptr);
    void setColour(const QColor &colour);
    QColor colour() const { return m_colour; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_colour;
};

class ColorEditor : public QWidget, public ValueEditor
{
    Q_OBJECT
public:
    explicit ColorEditor(QWidget *parent = nullptr);

    QWidget *asWidget() override { return this; }

    QString GetValue() override;
    void SetValue(const QString &value) override;
    // Reports the value to the host and marks the editor dirty; a colour is never judged here.
    void PropertyHasChanged() override;
    void Enable() override;
    void Disable() override;
    void Clear() override;
    void UpdateEditor() override;
    void EditProperty() override;
    void ValueIsBad(bool bad) override;
    void Paste() override;
    void Cut() override;
    void Copy() override;

    // True while the eyedropper is held down.
    bool Sampling() const;

    // Paints the swatch in the colour of the value.
    void SetUpPreview();
    // The colour integer of the value (0 for anything that is no colour).
    int GetSystemColorValue();
    // The colour dialog, started from the value's colour; a confirmed colour becomes the value.
    void EditColorWithDialogGM();
    // Shows the colour dialog starting at `colour`; true, with the choice left in `colour`, when the user
    // confirmed one.
    bool SelectColor(int &colour);
    // The name of the property edited ("" before one is set).
    QString propertyText() const;

    // What stands in for the colour dialog (tests); the default shows QColorDialog. The runner gets the
    // starting colour and answers whether a colour was chosen, leaving it in the argument.
    using ColourDialogRunner = std::function<bool(int &colour, QWidget *owner)>;
    static void setColourDialogRunner(ColourDialogRunner runner);

    ColourMode currentMode() const;

    // The controls (for the host's layout and for tests).
    QComboBox *ColorMode() const { return m_mode; }
    QComboBox *ColorSelector() const { return m_selector; }
    QLineEdit *RGBEditText() const { return m_rgb; }
    QLineEdit *HexEditText() const { return m_hex; }
    ColourSwatch *ColorPreview() const { return m_preview; }
    Eyedropper *ColorPicker() const { return m_picker; }
    bool valueShownBad() const { return m_bad; }
    // Whether a text box shows its text as a bad colour.
    bool boxShownBad(const QLineEdit *box) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMode(ColourMode mode);
    void showOnly(QWidget *control);
    void fillSelector(const QStringList &items);
    QStringList itemsOfMode(ColourMode mode) const;
    void onBoxEdited(QLineEdit *box);
    void takeColour(int colour);
    void paintBox(QLineEdit *box);
    QLineEdit *visibleBox() const;

    QComboBox *m_mode;
    QComboBox *m_selector;
    QLineEdit *m_rgb;
    QLineEdit *m_hex;
    ColourSwatch *m_preview;
    Eyedropper *m_picker;
    bool m_bad = false;
};
