#include "wizards/ColorDialogComponent.h"

#include <QColorDialog>

#include "model/ColourValues.h"
#include "properties/ColorEditor.h"


bool ColorDialogComponent::Show()
{
    // QColorDialog has only OK and Cancel: a colour comes back through OK alone.
    QColorDialog dialog(ProgramColourToQColor(m_colour), m_owner);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setWindowTitle(QStringLiteral("Edit Color"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return false;
    m_colour = RGBColor(chosen.red(), chosen.green(), chosen.blue());
    return true;
}
