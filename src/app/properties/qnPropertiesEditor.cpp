#include "properties/qnPropertiesEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "model/PropertyCodes.h"
#include "properties/EditorTable.h"
#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "document/SheetDocument.h"
#include "shell/SupportWatcher.h"

namespace {
int twips(int value, const QWidget *w)
{
    return value * w->logicalDpiX() / 1440;
}
} // namespace

// ---- the splitter ---------------------------------------------------------------------------------

PaletteSeparator::PaletteSeparator(qnPropertiesEditor *palette, QWidget *parent)
    : QWidget(parent), m_palette(palette)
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
      m_body(new QWidget(this)),
      m_chooser(new PropertySelector(m_body)),
      m_separator(new PaletteSeparator(this, m_body)),
      m_autoSelect(new QCheckBox(QStringLiteral("Smart property editors"), m_body)),
      m_caption(new QLabel(m_body)),
      m_note(new QLabel(m_body)),
      m_editors(new QScrollArea(m_body)),
      m_editorArea(new QWidget)
{
    setObjectName(QStringLiteral("qnPropertiesEditor"));
    setWindowTitle(QStringLiteral("Properties"));

    m_chooser->setObjectName(QStringLiteral("PropertySelectorMode"));
    m_chooser->setFixedHeight(twips(1740, this));
    m_separator->setFixedHeight(twips(195, this));
    m_autoSelect->setObjectName(QStringLiteral("AutoSelectEditors"));
    m_caption->setObjectName(QStringLiteral("CurrentEditorName"));
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_caption->setTextFormat(Qt::PlainText);
    // As wide as the longest editor name from the start, so showing another editor never widens the palette
    // (and with it narrows the text beside it).
    int widestCaption = 0;
    for (int editor = 0; editor < kEditorCount; ++editor)
        widestCaption = std::max(widestCaption, m_caption->fontMetrics().horizontalAdvance(EditorCaption(editor)));
    m_caption->setMinimumWidth(widestCaption);
    m_note->setObjectName(QStringLiteral("DisabledNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setContentsMargins(0, 0, 0, twips(60, this));
    m_note->hide();

    // The editor area scrolls when the palette is narrower or shorter than the editor needs; otherwise the
    // editor takes the whole area. An editor lays itself out with its own layout and size hints.
    m_editors->setObjectName(QStringLiteral("Editors"));
    m_editors->setWidgetResizable(true);
    m_editors->setFrameShape(QFrame::NoFrame);
    m_editors->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_editorArea->setObjectName(QStringLiteral("EditorArea"));
    m_editorLayout = new QVBoxLayout(m_editorArea);
    m_editorLayout->setContentsMargins(0, 0, 0, 0);
    m_editors->setWidget(m_editorArea);

    const int margin = twips(30, this);
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    layout->addWidget(m_chooser);
    layout->addWidget(m_separator);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, twips(60, this));
    row->addWidget(m_autoSelect);
    row->addStretch(1);
    row->addWidget(m_caption);
    layout->addLayout(row);
    layout->addWidget(m_note);
    layout->addWidget(m_editors, 1);

    // Every change of the box, by the user or by code, is the stored setting.
    connect(m_autoSelect, &QCheckBox::stateChanged, this,
            [](int state) { SaveAutoSelectEditors(state == Qt::Unchecked ? 0 : 1); });

    // Undo and Redo keys in the palette's fields (see eventFilter).
    qApp->installEventFilter(this);

    // The frame's Cut, Copy and Paste follow the text field of the palette that has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // A field the keyboard comes to from outside the palette first shows the rule as it stands now (text
        // typed into it, a caret moved into another rule a moment ago): what is typed next goes into the rule
        // the field shows, over the value the field shows.
        // Right after the focus change, not inside it: the refresh may rebuild the field being focused.
        if (now && isAncestorOf(now) && !(old && isAncestorOf(old)) && typedTextField(now)) {
            QTimer::singleShot(0, this, [] {
                if (SheetDocument *document = frontSheetDocument())
                    document->askView(SheetDocument::ViewAsk::CatchUp);
            });
        }
        disconnect(m_fieldSelection);
        QLineEdit *field = typedTextField(now);
        if (!field || !isAncestorOf(field))
            return;
        m_fieldSelection = connect(field, &QLineEdit::selectionChanged, this,
                                   [field] { UpdateFieldClipboardTools(field); });
        UpdateFieldClipboardTools(field);
    });

    registerStandardCategoryEditors();
    // Loading: the chooser's views, the text style editor (usually with no window to fill it yet), and the
    // smart-editors box from the setting.
    SetUpPropertySelector();
    ShowEditor(0);
    m_autoSelect->setChecked(GetAutoSelectEditors() != 0);
    resize(twips(6450, this), twips(7005, this));
    m_body->setGeometry(rect());
}

QSize qnPropertiesEditor::sizeHint() const
{
    return m_body->sizeHint();
}

QSize qnPropertiesEditor::minimumSizeHint() const
{
    return m_body->minimumSizeHint();
}

bool qnPropertiesEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (widget && isAncestorOf(widget)
            && (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
                || key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))) {
            // Left unclaimed, the key goes on to the shortcuts: the frame's Undo or Redo acts on the sheet.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool qnPropertiesEditor::event(QEvent *event)
{
    // The body's size hints are the palette's: a change inside (another editor) reaches the dock window.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

qnPropertiesEditor::~qnPropertiesEditor()
{
    // The loaded editor's value editors may still report while the palette goes; nothing must reach a
    // half-destroyed palette.
    m_loaded = nullptr;
}

void qnPropertiesEditor::removeLoadedEditor()
{
    if (m_loadedWidget) {
        QWidget *old = m_loadedWidget;
        old->hide();
        m_editorLayout->removeWidget(old);
        old->setParent(nullptr);
        // Deleted later: the removal may come from inside one of the editor's own events.
        old->deleteLater();
    }
    m_loaded = nullptr;
    m_loadedWidget = nullptr;
}

void qnPropertiesEditor::ShowEditor(int editorNumber)
{
    if (CategoryEditor::ChangingProperty())
        return;
    const QString name = GetPropertiesEditorNameFromNumber(editorNumber);
    if (m_loadedWidget && m_loadedWidget->objectName() == name)
        return;
    // A dialog the loaded editor opened (colour, font list, file chooser) lives inside it and answers into it:
    // the editor stays until the dialog is answered, whatever the caret meets meanwhile (a reload moves it).
    if (m_loadedWidget) {
        for (const QDialog *dialog : m_loadedWidget->findChildren<QDialog *>()) {
            if (dialog->isVisible())
                return;
        }
    }
    removeLoadedEditor();

    if (EditorHasControl(editorNumber)) {
        if (CategoryEditor *editor = createCategoryEditor(editorNumber, m_editorArea)) {
            m_loaded = editor;
            m_loadedWidget = editor->asWidget();
            m_loadedWidget->setObjectName(name);
            m_editorLayout->addWidget(m_loadedWidget, 1);
            m_loadedWidget->setVisible(true);
        }
        m_caption->setText(EditorCaption(editorNumber));
        // However it was chosen (the menu, a property), the editor list shows which editor this is.
        m_chooser->SelectShownEditor();
    }

    // The front document's rule is loaded into the new editor (or the editor is disabled where it takes none).
    if (SheetDocument *document = frontSheetDocument())
        document->showHeldRule(SheetDocument::PropertiesView);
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
    // The editors read each declaration whole; the chooser lists the properties from the palette's own list.
    CategoryEditor *editor = nullptr;
    if (GetCurrentEditor(editor))
        editor->SetProperties(BuildEditorDeclarationList(text));
    m_chooser->SetUpCurrentProperties(BuildPaletteDeclarationList(text));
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

void qnPropertiesEditor::SetNote(const QString &text)
{
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

void qnPropertiesEditor::EditProperty(const QString &name)
{
    const EditorChoice choice = ChooseEditorForProperty(name);
    ShowEditor(choice.editorNumber);
    CategoryEditor *editor = nullptr;
    if (GetCurrentEditor(editor)) {
        editor->EditProperty(choice.propertyNumber);
        // The field that took the focus is scrolled into view when the editor is taller than the palette.
        QWidget *focus = QApplication::focusWidget();
        if (focus && m_editorArea->isAncestorOf(focus))
            m_editors->ensureWidgetVisible(focus);
    }
}

void qnPropertiesEditor::OpenPropertyEditor(const QString &name)
{
    if (const std::optional<int> editorNumber = EditorForOpenPropertyEditor(name)) {
        ShowEditor(*editorNumber);
        m_chooser->SelectShownEditor(name);
    }
}

void qnPropertiesEditor::SelectPropertyinText(const QString &name)
{
    // While the user works in the loaded editor, the caret moves the editor's own writes make never replace
    // it: the field under the user's fingers would go, and the next key with it.
    QWidget *focus = QApplication::focusWidget();
    const bool working = focus && m_loadedWidget && m_loadedWidget->isAncestorOf(focus);
    if (m_autoSelect->checkState() != Qt::Unchecked && !working)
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
    // The chooser ends where the bar now begins; the layout moves the bar, the row and the editor area.
    m_chooser->setFixedHeight(newTop - m_chooser->y());
    if (QLayout *layout = m_body->layout())
        layout->activate();
    update();
}

void qnPropertiesEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A collapsed dock window (no width) keeps the arrangement it had.
    if (width() == 0)
        return;
    m_body->setGeometry(rect());
    if (QLayout *layout = m_body->layout())
        layout->activate();
}
