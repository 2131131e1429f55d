/*
 * Checks the four value editors hosted outside the palette: a standalone ValueEditorsCategory
 * beside a running frmMain whose front window is a SavedSheetWindow. Each test loads declarations
 * with SetProperties, works a control as a user would, and reads what reached the front window
 * from the recorded list of name and value pairs. The fixture points the settings file and the
 * layout file into a temporary folder, and it destroys the frame before it clears the settings
 * path.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include "document/SheetDocument.h"
#include "model/PropertyCodes.h"
#include "model/ValueLists.h"
#include "properties/ColorEditor.h"
#include "properties/LengthEditor.h"
#include "properties/TextDecorationEditor.h"
#include "properties/URLEditor.h"
#include "properties/URLValue.h"
#include "shell/SettingsStore.h"
#include "shell/StyleSheetDocument.h"
#include "shell/frmMain.h"
#include "app/support/RecordedWritesDocument.h"
#include "ValueEditorsCategory.h"

namespace {
// The front style sheet window, saved in a site folder; its document records the declarations written into it.
class SavedSheetWindow : public QWidget, public StyleSheetDocument
{
public:
    explicit SavedSheetWindow(QWidget *parent) : QWidget(parent)
    {
        // The path puts the sheet in /site/css, the folder that dropped and chosen image files are
        // made relative to in DroppedFileBecomesAnAddressRelativeToTheSheet.
        m_document.setFile(QStringLiteral("/site/css/main.css"));
    }
    SheetDocument *sheetDocument() override { return &m_document; }
    QString GetFile() override { return m_document.file(); }
    // Each entry is one declaration written, a property name and its value, kept in call order; an
    // empty value means the declaration is removed.
    const QList<QPair<QString, QString>> &writes() const { return m_document.writes; }

private:
    RecordedWritesDocument m_document;
};

struct HostFixture : ::testing::Test {
    void SetUp() override
    {
        // The value lists are set up before the frame or any editor is built.
        InitValueLists();
        ASSERT_TRUE(folder.isValid());
        // Settings go to a file inside the temporary folder, so each test starts without stored
        // settings; TearDown clears the path again once the frame is gone.
        setSettingsFilePath(folder.filePath(QStringLiteral("settings.ini")));
        frame = std::make_unique<frmMain>();
        frame->setLayoutFilePath(folder.filePath(QStringLiteral("Layouts/current")));
        // The factory makes every window the frame opens a SavedSheetWindow, so the dynamic_cast
        // below fails only if OpenNewStyleSheet built some other window.
        frame->setDocumentFactory([](QWidget *parent) { return new SavedSheetWindow(parent); });
        frame->show();
        window = dynamic_cast<SavedSheetWindow *>(frame->OpenNewStyleSheet(QStringLiteral("p {}")));
        ASSERT_NE(window, nullptr);
        // The category editor has no parent, so it is a top-level window of its own; TearDown
        // deletes it before the frame.
        editors = new ValueEditorsCategory(nullptr);
        editors->show();
    }
    void TearDown() override
    {
        delete editors;
        frame.reset();
        // Objects queued with deleteLater during teardown are destroyed here, while the settings
        // path still points into the temporary folder.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setSettingsFilePath(QString());
    }
    QPair<QString, QString> lastWrite() const
    {
        return window->writes().isEmpty() ? qMakePair(QString(), QStringLiteral("<none>")) : window->writes().last();
    }

    QTemporaryDir folder;
    std::unique_ptr<frmMain> frame;
    SavedSheetWindow *window = nullptr;
    ValueEditorsCategory *editors = nullptr;
};
} // namespace

TEST_F(HostFixture, LoadingARuleWritesNothing)
{
    editors->SetProperties({QStringLiteral("left: -2em"), QStringLiteral("color: #ABC"),
                            QStringLiteral("background-image: url(\"../img/bg.gif\")"),
                            QStringLiteral("text-decoration: underline blink")});
    EXPECT_EQ(editors->length->GetValue(), "-2em");
    EXPECT_EQ(editors->colour->GetValue(), "#ABC");
    // The quotes are dropped on load: url("../img/bg.gif") reads back as url(../img/bg.gif), since
    // that address holds nothing that needs them.
    EXPECT_EQ(editors->url->GetValue(), "url(../img/bg.gif)");
    EXPECT_EQ(editors->decoration->GetValue(), "underline blink");
    // Loading only fills the editors; none of them writes back into the window.
    EXPECT_TRUE(window->writes().isEmpty());

    // A rule without them clears every editor.
    editors->SetProperties({QStringLiteral("float: left")});
    for (ValueEditor *editor : editors->valueEditors())
        EXPECT_EQ(editor->GetValue(), QString());
    EXPECT_TRUE(window->writes().isEmpty());
}

TEST_F(HostFixture, EditsAreWrittenIntoTheFrontWindow)
{
    editors->SetProperties({QStringLiteral("left: 1em")});
    editors->length->Value()->setFocus();
    // Typing "5" after the loaded "1" gives 15 in the number box, and the unit is still em, so the
    // write is left: 15em.
    QTest::keyClicks(editors->length->Value(), QStringLiteral("5"));
    EXPECT_EQ(lastWrite(), qMakePair(QStringLiteral("left"), QStringLiteral("15em")));

    // Setting the hex text from code writes just as typing does, with a # put in front: 0f0
    // becomes #0f0.
    editors->colour->HexEditText()->setText(QStringLiteral("0f0"));
    EXPECT_EQ(lastWrite(), qMakePair(QStringLiteral("color"), QStringLiteral("#0f0")));

    // The loaded rule had no text-decoration, so clicking overline writes overline on its own.
    QTest::mouseClick(editors->decoration->TextDecorationOverlineValue(), Qt::LeftButton);
    EXPECT_EQ(lastWrite(), qMakePair(QStringLiteral("text-decoration"), QStringLiteral("overline")));

    // Choosing the keyword auto in the unit list replaces the whole value, number included.
    editors->length->Unit()->setCurrentIndex(editors->length->Unit()->findText(QStringLiteral("auto")));
    EXPECT_EQ(lastWrite(), qMakePair(QStringLiteral("left"), QStringLiteral("auto")));
}

TEST_F(HostFixture, DroppedFileBecomesAnAddressRelativeToTheSheet)
{
    // An empty list clears every editor before the drop.
    editors->SetProperties({});
    // The enter and drop events share this mime data, so it is deleted only after both were sent.
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/site/images/my bg.gif"))});
    QWidget *target = editors->url->URLField()->lineEdit();
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Drag-enter goes first and the drop after it, as a real drag delivers them.
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    delete data;
    // /site/images/my bg.gif seen from /site/css/main.css is ../images/my bg.gif, and the blank is
    // percent-encoded as %20.
    EXPECT_EQ(lastWrite(), qMakePair(QStringLiteral("background-image"),
                                     QStringLiteral("url(../images/my%20bg.gif)")));

    QString folder;
    // The chooser is replaced by a lambda that records the folder it would open in and answers a
    // file under /site/css/img. It is reset to an empty function straight after, so no later test
    // gets this answer.
    URLEditor::setFileChooser([&folder](QWidget *, const QString &, const QString &opensIn, const QString &) {
        folder = opensIn;
        return QStringLiteral("/site/css/img/dot.png");
    });
    editors->url->LocateURL();
    URLEditor::setFileChooser({});
    EXPECT_EQ(folder, QStringLiteral("/site/css"));   // the sheet's own folder, where its addresses start
    // /site/css/img/dot.png seen from /site/css is img/dot.png.
    EXPECT_EQ(lastWrite(), qMakePair(QStringLiteral("background-image"), QStringLiteral("url(img/dot.png)")));
}

TEST_F(HostFixture, ClipboardGoesToTheFocusedValueEditor)
{
    editors->SetProperties({QStringLiteral("left: 4px"), QStringLiteral("color: #123456")});
    // The editors' window is made active, so the focus EditProperty sets takes effect and hasFocus
    // reports it.
    QApplication::setActiveWindow(editors);
    // EditProperty with color's number moves focus to the colour editor's hex field, which Copy
    // then reads from.
    editors->EditProperty(PropertyNameToNumber(QStringLiteral("color")));
    ASSERT_TRUE(editors->colour->HexEditText()->hasFocus());
    editors->colour->HexEditText()->selectAll();
    editors->Copy();
    // Only the selected hex digits are copied; the # stays out.
    EXPECT_EQ(QApplication::clipboard()->text(), "123456");

    editors->EditProperty(PropertyNameToNumber(QStringLiteral("left")));
    ASSERT_TRUE(editors->length->Value()->hasFocus());
    QApplication::clipboard()->setText(QStringLiteral("2cm"));
    // Paste goes to the focused number box, and the pasted 2cm becomes left's whole value.
    editors->Paste();
    EXPECT_EQ(lastWrite(), qMakePair(QStringLiteral("left"), QStringLiteral("2cm")));
}

TEST_F(HostFixture, NumberBoxSelectionDrivesTheEditMenuWhileAPaletteHasTheFocus)
{
    // The dock holds the tools whose enabled state UpdateMenu sets.
    DockStudio *tools = frame->dsMain();
    editors->SetProperties({QStringLiteral("left: 12px")});
    QLineEdit *number = editors->length->Value();

    // While the Document form is current, UpdateMenu leaves miECut as it was, even though the
    // number box has no selection.
    frame->SetCurrentForm(QStringLiteral("Document"));
    tools->setToolEnabled(QStringLiteral("miECut"), true);
    number->setSelection(0, 0);
    editors->length->UpdateMenu();
    EXPECT_TRUE(tools->isToolEnabled(QStringLiteral("miECut")));   // the document owns the menu then

    // With the Editor form current, the number box's selection decides the four selection tools,
    // and the clipboard's text decides miEPaste.
    frame->SetCurrentForm(QStringLiteral("Editor"));
    QApplication::clipboard()->setText(QStringLiteral("x"));
    editors->length->UpdateMenu();
    for (const char *name : {"miECut", "miECopy", "miEClear", "miECommentOut"})
        EXPECT_FALSE(tools->isToolEnabled(QLatin1String(name))) << name;
    EXPECT_TRUE(tools->isToolEnabled(QStringLiteral("miEPaste")));
    number->selectAll();
    editors->length->UpdateMenu();
    for (const char *name : {"miECut", "miECopy", "miEClear", "miECommentOut"})
        EXPECT_TRUE(tools->isToolEnabled(QLatin1String(name))) << name;
    // An emptied clipboard turns miEPaste off.
    QApplication::clipboard()->clear();
    editors->length->UpdateMenu();
    EXPECT_FALSE(tools->isToolEnabled(QStringLiteral("miEPaste")));
}

TEST_F(HostFixture, EnablingKeepsTheNumberBoxOffUnderAKeyword)
{
    // left: auto puts the keyword in the unit list. Enable after Disable must not switch the
    // number box back on, since a keyword takes no number.
    editors->SetProperties({QStringLiteral("left: auto")});
    editors->Disable();
    editors->Enable();
    EXPECT_FALSE(editors->length->Value()->isEnabled());
    EXPECT_TRUE(editors->length->Unit()->isEnabled());
}
