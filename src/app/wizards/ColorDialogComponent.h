#pragma once

#include <QPointer>
#include <QWidget>

// The colour dialog of the wizards: modal to its owner window, opened on a preset colour, reporting whether the
// user confirmed a colour. Colours pass as the program's blue-green-red integers; a system-colour reference as
// the preset opens on the colour the theme draws for it. One object serves one choice.
class ColorDialogComponent
{
public:
    void setOwnerWindow(QWidget *owner) { m_owner = owner; }
    void setColorColorref(int colour) { m_colour = colour; }
    // The chosen colour after Show() answered true, else the preset.
    int ColorColorref() const { return m_colour; }
    // Runs the dialog modally: true when the user confirmed a colour, false when cancelled.
    bool Show();

private:
    QPointer<QWidget> m_owner;
    int m_colour = 0;
};
