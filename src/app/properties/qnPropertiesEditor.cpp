#include "properties/qnPropertiesEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "model/PropertyCodes.h"
#include "properties/EditorTable.h"
#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "shell/StyleSheetDocument.h"
#include "shell/SupportWatcher.h"

namespace {
int twips(int value, const QWidget *w)
{
    return value * w->logicalDpiX() / 1440;
}
QRect twipRect(int left, int top, int width, int height, const QWidget *w)
{
    return QRect(twips(left, w), twips(top, w), twips(width, w), twips(height, w));
}
} // namespace

// ---- the splitter ---------------------------------------------------------------------------------

PaletteSeparator::PaletteSeparator(qnPropertiesEditor *palette)
    : QWidget(palette), m_palette(palette)
{
    setObjectName(QStringLiteral("Separator"));
    setMouseTracking(true);
    setCursor(Qt::SizeVerCursor);
}

void PaletteSeparator::paintEvent(QPaintEvent *)
{
    // Two grooves: a dark line with a light line below it, twice.
    QPainter painter(this);
    const int left = twips(45, this);
    const int right = width() - twips(30, this);
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    const struct {
        int top;
        QColor colour;
    } lines[] = {{45, dark}, {60, light}, {75, dark}, {90, light}};
    for (const auto &line : lines) {
        painter.setPen(line.colour);
        const int y = twips(line.top, this);
        painter.drawLine(left, y, right, y);
    }
}

void PaletteSeparator::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    m_palette->DragSeparator(event->position().toPoint().x(), event->position().toPoint().y());
}

void PaletteSeparator::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::SizeVerCursor);
    if (m_dragging)
        m_palette->DragSeparator(event->position().toPoint().x(), event->position().toPoint().y());
}

void PaletteSeparator::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

// ---- the palette ----------------------------------------------------------------------------------

qnPropertiesEditor::qnPropertiesEditor(QWidget *parent)
    : QWidget(parent),
      m_chooser(new PropertySelector(this)),
      m_separator(new PaletteSeparator(this)),
      m_autoSelect(new QCheckBox(QStringLiteral("Smart property editors"), this)),
      m_caption(new QLabel(this)),
      m_editors(new QFrame(this)),
      m_unavailable(new QLabel(m_editors))
{
    setObjectName(QStringLiteral("qnPropertiesEditor"));
    setWindowTitle(QStringLiteral("Properties"));
    resize(twips(6450, this), twips(7005, this));

    m_chooser->setObjectName(QStringLiteral("PropertySelectorMode"));
    m_chooser->setGeometry(twipRect(45, 30, 6255, 1740, this));
    m_separator->setGeometry(twipRect(75, 1785, 6270, 195, this));
    m_autoSelect->setObjectName(QStringLiteral("AutoSelectEditors"));
    m_autoSelect->setGeometry(twipRect(195, 1980, 2100, 210, this));
    m_autoSelect->resize(qMax(m_autoSelect->width(), m_autoSelect->sizeHint().width()),
                         qMax(m_autoSelect->height(), m_autoSelect->sizeHint().height()));
    m_caption->setObjectName(QStringLiteral("CurrentEditorName"));
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_caption->setGeometry(twipRect(4110, 1980, 2175, 210, this));
    m_caption->resize(m_caption->width(), m_autoSelect->height());
    m_editors->setObjectName(QStringLiteral("Editors"));
    m_editors->setGeometry(twipRect(180, 2280, 6120, 3915, this));
    m_unavailable->setObjectName(QStringLiteral("EditorNotAvailable"));
    m_unavailable->setWordWrap(true);
    m_unavailable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_unavailable->hide();

    // Every change of the box, by the user or by code, is the stored setting.
    connect(m_autoSelect, &QCheckBox::stateChanged, this,
            [](int state) { SaveAutoSelectEditors(state == Qt::Unchecked ? 0 : 1); });

    registerStandardCategoryEditors();
    // Loading: the chooser's views, the text style editor (usually with no window to fill it yet), and the
    // smart-editors box from the setting.
    SetUpPropertySelector();
    ShowEditor(0);
    m_autoSelect->setChecked(GetAutoSelectEditors() != 0);
    layoutEditorArea();
}

qnPropertiesEditor::~qnPropertiesEditor()
{
    // The loaded editor's value editors may still report while the palette goes; nothing must reach a
    // half-destroyed palette.
    m_loaded = nullptr;
}

QString qnPropertiesEditor::unavailableText() const
{
    return m_unavailable->isVisible() || m_unavailableNumber >= 0 ? m_unavailable->text() : QString();
}

void qnPropertiesEditor::removeLoadedEditor()
{
    if (m_loadedWidget) {
        QWidget *old = m_loadedWidget;
        old->hide();
        old->setParent(nullptr);
        // Deleted later: the removal may come from inside one of the editor's own events.
        old->deleteLater();
    }
    m_loaded = nullptr;
    m_loadedWidget = nullptr;
    m_unavailableNumber = -1;
    m_unavailable->hide();
    m_unavailable->clear();
}

void qnPropertiesEditor::ShowEditor(int editorNumber)
{
    if (CategoryEditor::ChangingProperty())
        return;
    const QString name = GetPropertiesEditorNameFromNumber(editorNumber);
    if (m_loadedWidget && m_loadedWidget->objectName() == name)
        return;
    if (m_unavailableNumber >= 0 && m_unavailableNumber == editorNumber)
        return;
    removeLoadedEditor();

    if (EditorHasControl(editorNumber)) {
        if (CategoryEditor *editor = createCategoryEditor(editorNumber, m_editors)) {
            m_loaded = editor;
            m_loadedWidget = editor->asWidget();
            m_loadedWidget->setObjectName(name);
            m_loadedWidget->move(0, 0);
            m_loadedWidget->setVisible(true);
        } else {
            // This build has no such editor yet: say so in its place rather than show a blank area.
            m_unavailableNumber = editorNumber;
            m_unavailable->setText(QStringLiteral("The %1 is not available yet in this version of Quenlith.")
                                       .arg(EditorCaption(editorNumber)));
            m_unavailable->setGeometry(m_editors->rect().adjusted(4, 4, -4, -4));
            m_unavailable->show();
        }
        m_caption->setText(EditorCaption(editorNumber));
    }

    // The front window enables or disables the new editor and loads the current rule into it.
    if (StyleSheetDocument *window = activeStyleSheetWindow())
        window->UpdatePropertiesEditor();
}

bool qnPropertiesEditor::GetCurrentEditor(CategoryEditor *&editor)
{
    if (!m_loaded || !m_loadedWidget)
        return false;
    editor = m_loaded;
    return true;
}

void qnPropertiesEditor::SetProperties(const QString &text)
{
    SetUpPropertiesEditors(BuildPaletteDeclarationList(text));
}

void qnPropertiesEditor::SetUpPropertiesEditors(const DeclarationList &list)
{
    CategoryEditor *editor = nullptr;
    if (GetCurrentEditor(editor))
        editor->SetProperties(list);
    m_chooser->SetUpCurrentProperties(list);
}

void qnPropertiesEditor::SetUpPropertySelector()
{
    m_chooser->SetUpPropertySelector();
}

void qnPropertiesEditor::Disable()
{
    CategoryEditor *editor = nullptr;
    if (GetCurrentEditor(editor))
        editor->Disable();
}

void qnPropertiesEditor::Enable()
{
    CategoryEditor *editor = nullptr;
    if (GetCurrentEditor(editor))
        editor->Enable();
}

void qnPropertiesEditor::EditProperty(const QString &name)
{
    const EditorChoice choice = ChooseEditorForProperty(name);
    ShowEditor(choice.editorNumber);
    CategoryEditor *editor = nullptr;
    if (GetCurrentEditor(editor))
        editor->EditProperty(choice.propertyNumber);
}

void qnPropertiesEditor::OpenPropertyEditor(const QString &name)
{
    if (const std::optional<int> editorNumber = EditorForOpenPropertyEditor(name))
        ShowEditor(*editorNumber);
}

void qnPropertiesEditor::SelectPropertyinText(const QString &name)
{
    if (m_autoSelect->checkState() != Qt::Unchecked)
        OpenPropertyEditor(name);
    PropertyHasFocus(PropertyNameToNumber(name));
}

void qnPropertiesEditor::PropertyHasFocus(int propertyNumber)
{
    if (CategoryEditor::ChangingProperty())
        return;
    ShowSupportWarnings(propertyNumber);
    m_lastProperty = propertyNumber;
    SelectPropertyInPropertySelector(propertyNumber);
}

void qnPropertiesEditor::SelectPropertyInPropertySelector(int propertyNumber)
{
    // The stored setting decides, not the box: the two differ only while the frame has not yet applied it.
    if (GetAutoSelectEditors() == 1)
        m_chooser->SelectPropertyInPropertySelector(propertyNumber);
}

void qnPropertiesEditor::RefreshCurrentEditor()
{
    if (!m_loadedWidget)
        return;
    m_loadedWidget->hide();
    m_loadedWidget->show();
}

void qnPropertiesEditor::SetAutoSelectEditors(bool on)
{
    m_autoSelect->setChecked(on);
}

namespace {
// The loaded editor when the focus lies inside it: clipboard commands reach only a category editor (which
// passes them on to its focused value editor); the chooser, the box and the splitter have none.
CategoryEditor *editorHoldingFocus(CategoryEditor *loaded, QWidget *loadedWidget)
{
    QWidget *focus = QApplication::focusWidget();
    if (!loaded || !loadedWidget || !focus)
        return nullptr;
    return (focus == loadedWidget || loadedWidget->isAncestorOf(focus)) ? loaded : nullptr;
}
} // namespace

void qnPropertiesEditor::Cut()
{
    if (CategoryEditor *editor = editorHoldingFocus(m_loaded, m_loadedWidget))
        editor->Cut();
}

void qnPropertiesEditor::Copy()
{
    if (CategoryEditor *editor = editorHoldingFocus(m_loaded, m_loadedWidget))
        editor->Copy();
}

void qnPropertiesEditor::Paste()
{
    if (CategoryEditor *editor = editorHoldingFocus(m_loaded, m_loadedWidget))
        editor->Paste();
}

void qnPropertiesEditor::Clear()
{
    // No control of the palette offers Clear: category editors have none, so the command changes nothing.
}

void qnPropertiesEditor::DragSeparator(int, int y)
{
    const int newTop = m_separator->y() + y;
    // The chooser never becomes shorter than the splitter is high.
    if (newTop - m_chooser->y() - m_separator->height() < 0)
        return;
    m_separator->move(m_separator->x(), newTop);
    m_chooser->resize(m_chooser->width(), newTop - m_chooser->y());
    const int rowTop = newTop + m_separator->height();
    m_autoSelect->move(m_autoSelect->x(), rowTop);
    m_caption->move(m_caption->x(), rowTop);
    m_editors->move(m_editors->x(), rowTop + m_autoSelect->height() + twips(60, this));
    layoutEditorArea();
    update();
}

void qnPropertiesEditor::layoutEditorArea()
{
    // The editor area takes what is left of the palette below the check box row, so a tall dock window
    // shows a tall editor; editors keep their own size inside it.
    const int right = twips(180, this);
    m_editors->resize(qMax(0, width() - m_editors->x() - right), qMax(0, height() - m_editors->y()));
    if (!m_unavailable->isHidden())
        m_unavailable->setGeometry(m_editors->rect().adjusted(4, 4, -4, -4));
}

void qnPropertiesEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() == 0)
        return;
    m_chooser->resize(qMax(0, width() - 2 * m_chooser->x()), m_chooser->height());
    m_separator->resize(qMax(0, width() - 2 * m_separator->x()), m_separator->height());
    m_caption->move(width() - m_caption->width() - m_autoSelect->x(), m_caption->y());
    layoutEditorArea();
}
