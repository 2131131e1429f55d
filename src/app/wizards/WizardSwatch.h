#pragma once

#include <QToolButton>

// A wizard's colour swatch: a button showing the colour chosen for one property, held as a blue-green-red
// integer. At the button-face reference (kButtonFaceColour) it means "no colour" and shows the theme's button
// colour with a diagonal stroke.
class WizardSwatch : public QToolButton
{
    Q_OBJECT
public:
    WizardSwatch(const QString &name, const QString &toolTip, QWidget *parent = nullptr);

    int colour() const { return m_colour; }
    void setColour(int colour);

protected:
    void changeEvent(QEvent *event) override;

private:
    void paintSwatch();
    int m_colour;
};
