#include "properties/URLEditor.h"

#include "document/AnswerWait.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "model/PropertyCodes.h"
#include "model/SheetValueLists.h"
#include "platform/DockStudio.h"
#include "model/SuggestedValues.h"
#include "model/ValueLists.h"
#include "properties/DeclarationValue.h"
#include "properties/URLValue.h"
#include "shell/FileDialogs.h"
#include "document/SheetDocument.h"
#include "shell/ObjectLookup.h"
#include "shell/StyleSheetDocument.h"
#include "shell/TextFiles.h"

namespace {
URLEditor::FileChooser &fileChooser()
{
    static URLEditor::FileChooser chooser;
    return chooser;
}

// The first local file a drag carries; "" when it carries none.
QString firstDroppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QString();
}
} // namespace

void URLEditor::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

URLEditor::URLEditor(QWidget *parent)
    : QWidget(parent), m_field(new QComboBox(this)), m_toolbar(new QToolBar(this)), m_locate(new QToolButton(m_toolbar)),
      m_note(new QLabel(this))
{
    m_field->setObjectName(QStringLiteral("URLField"));
    m_field->setEditable(true);
    m_field->setInsertPolicy(QComboBox::NoInsert);
    // The field completes nothing by itself: what the user types is the value, and each change is one report.
    m_field->setCompleter(nullptr);
    m_field->setAcceptDrops(true);
    m_field->lineEdit()->setAcceptDrops(true);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setIconSize(QSize(16, 16));
    m_locate->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_locate->setToolTip(tr("Locate a file"));
    m_locate->setAutoRaise(true);
    m_toolbar->addWidget(m_locate);
    m_toolbar->adjustSize();
    setFocusProxy(m_field);
    // Laid out, and at its size hint from the start, for hosts that place it by hand as well.
    resize(sizeHint());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_toolbar);
    column->addLayout(layout);
    // Why the field shows a value whole (a var(), a gradient): shown under it while it does.
    m_note->setObjectName(QStringLiteral("URLNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    column->addWidget(m_note);
    m_field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_field->setMinimumContentsLength(12);
    m_field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_field->installEventFilter(this);
    m_field->lineEdit()->installEventFilter(this);

    // A pick from the list sets the field's text, and that text change is the report; a pick of the text
    // already shown changes nothing and reports nothing.
    // A long address (a data: address runs to kilobytes) is elided in the middle in the list, and the field's
    // tip shows the whole of it; the field itself always holds the whole text.
    m_field->view()->setTextElideMode(Qt::ElideMiddle);
    connect(m_field, &QComboBox::editTextChanged, this, [this](const QString &text) {
        m_field->setToolTip(text.size() > 40 ? text.left(2000) : QString());
    });
    connect(m_field, &QComboBox::editTextChanged, this, [this] { PropertyHasChanged(); });
    connect(m_locate, &QToolButton::clicked, this, [this] { LocateURL(); });
}

QStringList URLEditor::keywords() const
{
    return GetValueKeywords(PropertyName());
}

QString URLEditor::propertyText() const
{
    // The @import address (1) is no property's value.
    return PropertyName() == 1 ? QString() : PropertyNumberToName(PropertyName()).toLower();
}

QString URLEditor::GetValue()
{
    return URLFieldValueFor(m_field->currentText(), keywords(), propertyText(), m_modifiers).value;
}

QString URLEditor::changeRefusal() const
{
    return URLFieldValueFor(m_field->currentText(), keywords(), propertyText(), m_modifiers).refusal;
}

QString URLEditor::note() const
{
    return m_note->isVisibleTo(const_cast<URLEditor *>(this)) ? m_note->text() : QString();
}

void URLEditor::showNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

void URLEditor::PropertyHasChanged()
{
    notifyHostOfChange(GetValue());
}

void URLEditor::setFieldText(const QString &text)
{
    m_field->setEditText(text);
}

void URLEditor::SetValue(const QString &value)
{
    const QString v = splitImportant(value, nullptr);
    Clear();
    const URLFieldReading reading = ReadURLField(v);
    m_modifiers = reading.modifiers;
    showNote(reading.note);
    setFieldText(reading.text);
}

void URLEditor::Clear()
{
    m_modifiers.clear();
    showNote(QString());
    m_field->clear();
    m_field->setEditText(QString());
    if (PropertyName() == 1)
        return;
    m_field->addItems(URLFieldEntries(PropertyName(), GetCurrentURLsList(), keywords()));
    m_field->setCurrentIndex(0);
}

void URLEditor::AddCurrentURLs()
{
    // The entries after the empty one and "none".
    m_field->addItems(URLFieldEntries(PropertyName(), GetCurrentURLsList(), keywords()).mid(2));
}

void URLEditor::Enable()
{
    m_field->setEnabled(true);
    m_toolbar->setEnabled(true);
}

void URLEditor::Disable()
{
    m_field->setEnabled(false);
    m_toolbar->setEnabled(false);
}

void URLEditor::EditProperty()
{
    if (m_field->isEnabled())
        m_field->setFocus(Qt::OtherFocusReason);
}

void URLEditor::Paste()
{
    m_field->lineEdit()->insert(QApplication::clipboard()->text());
}

void URLEditor::Copy()
{
    QApplication::clipboard()->setText(m_field->lineEdit()->selectedText());
}

void URLEditor::Cut()
{
    Copy();
    m_field->lineEdit()->insert(QString());
}

QString URLEditor::GetParentURL()
{
    SheetDocument *document = frontSheetDocument();
    return document ? document->file() : QString();
}

void URLEditor::LocateURL()
{
    // The address chosen goes to the rule the palette showed when the dialog opened.
    const std::unique_ptr<AnswerWait> wait = holdPaletteRuleAcrossDialog();
    const QString title = QStringLiteral("Locate");
    const QString filter = ConvertFileFilter(m_filter);
    // The dialog opens in the sheet's own folder, where its relative addresses start.
    const QString sheet = GetParentURL();
    const QString folder = sheet.isEmpty() ? QString() : QFileInfo(sheet).absolutePath();
    const QString chosen = fileChooser() ? fileChooser()(this, title, folder, filter)
                                         : AskFileName(this, FileDialogMode::Open, title, folder, filter);
    if (chosen.isEmpty())
        return;
    const QString address = FieldTextForFile(GetParentURL(), chosen);
    if (m_field->findText(address, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_field->addItem(address);
    setFieldText(address);
}

void URLEditor::DropFile(const QString &path)
{
    if (!FilterAcceptsFile(m_filter, path))
        return;
    // As a loaded value: the list is rebuilt and the address shown. The generated address goes in whole
    // (quoted where needed) rather than through the loader's "url(...)" reading, which would cut it at a ")".
    const QString address = FieldTextForFile(GetParentURL(), path);
    Clear();
    setFieldText(address);
}

bool URLEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (firstDroppedFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        // Only files count; dropped text is not taken into the field.
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = firstDroppedFile(drop->mimeData());
        if (!file.isEmpty()) {
            drop->acceptProposedAction();
            DropFile(file);
        } else {
            drop->ignore();
        }
        return true;
    }
    case QEvent::FocusIn:
        PropertyHasFocus();
        break;
    case QEvent::FocusOut:
        PreviewIfDirty();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
