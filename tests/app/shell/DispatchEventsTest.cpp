/*
 * Checks how the dispatcher answers the frame's events: the edit commands go to whichever part has
 * the focus, activating and closing panes keeps the activation list and the active document in
 * step, Exit hides the frame, dropped files are opened one by one, and edits in the font combos
 * are written into the active rule. Each RecordingDocument writes its calls into the fixture's log
 * as "tag:Call", with tags "1", "2", "3" in the order the documents are opened. A test acts
 * through the docking layer, ds(), or the dispatcher, and then reads the log and the frame's
 * state.
 */
#include "DispatchTestSupport.h"

#include <QMimeData>
#include <QUrl>

#include "properties/EditorFlags.h"
#include "shell/ObjectLookup.h"

// ---- where the edit commands go ----------------------------------------------------------------

TEST_F(DispatchFixture, EditCommandsFollowTheFocus)
{
    openDocument();
    // The four edit commands whose target depends on the focus.
    const QStringList edits = {"miECut", "miECopy", "miEPaste", "miEClear"};
    // Clears the log and returns only the calls the four commands caused.
    auto runEdits = [&] {
        log->clear();
        for (const QString &tool : edits)
            dispatch()->dsMain_ToolClick(tool);
        return *log;
    };

    // Before any focus report (the frame starts so) the document takes them.
    frame->SetCurrentForm(QString());
    EXPECT_EQ(runEdits(), (QStringList{"1:Cut", "1:Copy", "1:Paste", "1:Clear"}));

    // The properties palette takes them while it has the focus.
    ds()->activateDockWindow("dwPropertiesEditor");
    // Activating the dock reaches the frame through queued events, which settle() lets run.
    settle();
    EXPECT_EQ(frame->CurrentForm(), "Editor");
    EXPECT_EQ(runEdits(), (QStringList{"properties:Cut", "properties:Copy", "properties:Paste", "properties:Clear"}));

    // The statements palette has none of them: nothing happens.
    ds()->activateDockWindow("dwSelectorsEditor");
    settle();
    // The form name stays "Editor" for this palette too, yet the log shows the commands reach
    // neither the palette nor the document.
    EXPECT_EQ(frame->CurrentForm(), "Editor");
    EXPECT_TRUE(runEdits().isEmpty());

    // Back in the document.
    emit ds()->documentGotFocus(ds()->activeDocument());
    EXPECT_EQ(frame->CurrentForm(), "Document");
    EXPECT_EQ(runEdits(), (QStringList{"1:Cut", "1:Copy", "1:Paste", "1:Clear"}));
}

// ---- activation and closing ----------------------------------------------------------------------

TEST_F(DispatchFixture, ActivatingADocumentActivatesItsWindowAndKeepsTheActivationList)
{
    RecordingDocument *first = openDocument();
    RecordingDocument *second = openDocument();
    // The newest document heads the activation list.
    EXPECT_EQ(GetWindowActivationList().tags().value(0), second->Tag());

    // Activating the first window deactivates the second and moves the first to the head of the
    // list.
    first->DockStudioWindow()->activate();
    settle();
    EXPECT_TRUE(log->contains("1:Activate"));
    EXPECT_TRUE(log->contains("2:Deactivate"));
    EXPECT_EQ(GetWindowActivationList().tags(), (QStringList{"1", "2"}));
}

TEST_F(DispatchFixture, ClosingABackgroundPaneAsksThatPaneNotTheActiveOne)
{
    // The background document is opened first and gets tag "1".
    RecordingDocument *background = openDocument();
    RecordingDocument *active = openDocument();
    ASSERT_EQ(frame->ActiveDocument(), active);
    // The QPointer becomes null once the document is deleted, which shows that its pane really
    // went.
    QPointer<RecordingDocument> closing(background);

    // The user keeps the edits: the pane stays.
    background->mayHide = false;
    // closeDocument returns false when the pane's DoHide refuses, and the pane asked is the
    // background one, not the active "2".
    EXPECT_FALSE(ds()->closeDocument(background->DockStudioWindow()));
    settle();
    EXPECT_FALSE(log->contains("2:DoHide"));
    EXPECT_TRUE(log->contains("1:DoHide"));
    ASSERT_TRUE(closing);
    EXPECT_EQ(frame->openDocuments().size(), 2);

    // The user lets it go: only that pane goes.
    log->clear();
    background->mayHide = true;
    EXPECT_TRUE(ds()->closeDocument(background->DockStudioWindow()));
    settle();
    // When DoHide agrees, the document is deleted and the activation list keeps only the other
    // tag.
    EXPECT_EQ(log->value(0), "1:DoHide");
    EXPECT_FALSE(log->contains("2:DoHide"));
    EXPECT_FALSE(closing);
    EXPECT_EQ(frame->openDocuments(), (QList<StyleSheetDocument *>{active}));
    EXPECT_EQ(GetWindowActivationList().tags(), (QStringList{"2"}));
}

TEST_F(DispatchFixture, CancellingTheCloseOfTheActivePaneKeepsItActive)
{
    openDocument();
    RecordingDocument *active = openDocument();
    // A refused DoHide on the active pane must not leave the frame without an active document: "2"
    // is activated again.
    active->mayHide = false;
    dispatch()->dsMain_ToolClick("miFCloseWindow");
    settle();
    EXPECT_EQ(log->value(0), "2:DoHide");
    EXPECT_TRUE(log->contains("2:Activate"));
    EXPECT_EQ(frame->ActiveDocument(), active);
    EXPECT_EQ(frame->openDocuments().size(), 2);
}

TEST_F(DispatchFixture, ClosingTheActivePaneActivatesTheOneThatFollowsIt)
{
    RecordingDocument *first = openDocument();
    RecordingDocument *second = openDocument();
    RecordingDocument *third = openDocument();
    // After this activation the list reads 1, 3, 2, yet closing the first makes the second active,
    // the one after it in opening order, not the third, which is next in the list.
    first->DockStudioWindow()->activate();
    settle();
    log->clear();
    dispatch()->dsMain_ToolClick("miFCloseWindow");
    settle();
    EXPECT_EQ(frame->openDocuments(), (QList<StyleSheetDocument *>{second, third}));
    EXPECT_EQ(frame->ActiveDocument(), second);
}

TEST_F(DispatchFixture, ClosingTheLastWindowLeavesTheBarDisabled)
{
    openDocument();
    openDocument();
    dispatch()->dsMain_ToolClick("miFCloseWindow");
    settle();
    ASSERT_EQ(frame->openDocuments().size(), 1);
    // With one window left, the bar is still enabled.
    EXPECT_TRUE(ds()->isToolEnabled("miFoBold"));
    dispatch()->dsMain_ToolClick("miFCloseWindow");
    settle();
    EXPECT_TRUE(frame->openDocuments().isEmpty());
    // With no window, both the bar's buttons and its font combo are disabled.
    EXPECT_FALSE(ds()->isToolEnabled("miFoBold"));
    EXPECT_FALSE(ds()->isToolEnabled("cbBPFontFamily"));
}

TEST_F(DispatchFixture, AWindowThatFailsToAnswerKeepsItsPane)
{
    RecordingDocument *document = openDocument();
    // DoHide fails instead of refusing; the close still returns false and the pane stays.
    document->failing << "DoHide";
    EXPECT_FALSE(ds()->closeDocument(document->DockStudioWindow()));
    settle();
    EXPECT_EQ(frame->openDocuments().size(), 1);
}

TEST_F(DispatchFixture, ExitAsksTheFrameToClose)
{
    ASSERT_TRUE(frame->isVisible());
    dispatch()->dsMain_ToolClick("miFExit");
    settle();
    EXPECT_FALSE(frame->isVisible());
}

// ---- dropped files ---------------------------------------------------------------------------------

TEST_F(DispatchFixture, DroppedFilesAreEachOpenedOnTheirOwn)
{
    // The opener records each path and throws for b.css; c is still opened after it, so a failing
    // file does not stop the rest of the drop.
    ops().OpenOneStyleSheet = [log = log](const QString &path) {
        *log << path;
        if (path.endsWith("b.css"))
            throw std::runtime_error("cannot open");
    };
    // The dispatcher learns that OpenOneStyleSheet is now provided.
    dispatch()->refreshAvailability();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/home/u/a.css"), QUrl("https://example.com/x.css"),
                  QUrl::fromLocalFile("/home/u/b.css"), QUrl::fromLocalFile("/home/u/c d#1.css")});
    const QPoint centre = frame->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.get(), &enter);
    // The frame sees a drop only after the enter event is accepted.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.get(), &drop);
    EXPECT_EQ(*log, (QStringList{"/home/u/a.css", "/home/u/b.css", "/home/u/c d#1.css"}));
}

TEST_F(DispatchFixture, DropsAreRefusedUntilFilesCanBeOpened)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/home/u/a.css")});
    QDragEnterEvent enter(frame->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.get(), &enter);
    // No opener is provided yet, so the drag is refused.
    EXPECT_FALSE(enter.isAccepted());

    ops().OpenOneStyleSheet = [](const QString &) {};
    QDragEnterEvent again(frame->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The opener is checked when the event arrives, so a drag is accepted without a refresh in
    // between.
    QCoreApplication::sendEvent(frame.get(), &again);
    EXPECT_TRUE(again.isAccepted());
}

// ---- the font combos -------------------------------------------------------------------------------

TEST_F(DispatchFixture, ComboEditsAreWrittenUnlessTheProgramIsWritingItself)
{
    openDocument();
    // A family edit refreshes the properties palette and the preview but not the bar, which
    // already shows the typed text.
    emit ds()->comboChange("cbBPFontFamily", "Georgia, serif");
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(font-family,Georgia, serif)");
    EXPECT_EQ(log->value(1), "1:ShowsRule(properties,preview)");
    EXPECT_FALSE(frame->SettingFontFamily);

    log->clear();
    // A size edit also refreshes the bar, as the order of entries shows.
    emit ds()->comboChange("cbBPFontSize", "14px");
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(font-size,14px)");
    EXPECT_EQ(log->value(1), "1:ShowsRule(properties,bar,preview)");
    EXPECT_FALSE(frame->SettingFontSize);

    log->clear();
    // Five edits follow that are never written: while either combo's own flag is up, inside a
    // ChangingPropertyGuard or a SettingUpGuard, and for a combo the dispatcher does not know.
    frame->SettingFontFamily = true;
    emit ds()->comboChange("cbBPFontFamily", "Georgia");
    frame->SettingFontFamily = false;
    frame->SettingFontSize = true;
    emit ds()->comboChange("cbBPFontSize", "2em");
    frame->SettingFontSize = false;
    {
        ChangingPropertyGuard changing;
        emit ds()->comboChange("cbBPFontSize", "2em");
    }
    {
        SettingUpGuard settingUp;
        emit ds()->comboChange("cbBPFontFamily", "2em");
    }
    emit ds()->comboChange("cbOther", "2em");
    EXPECT_TRUE(log->isEmpty());

    // While the edit is written the combo's flag is raised, so the refresh it causes cannot write back; a
    // write that fails on the way still leaves it down.
    RecordingDocument *document = dynamic_cast<RecordingDocument *>(frame->ActiveDocument());
    ASSERT_TRUE(document);
    bool raisedDuringWrite = false;
    // Records the size flag from inside the write.
    document->duringChange = [&] { raisedDuringWrite = frame->SettingFontSize; };
    // The failing entry names the whole call, so only the write of 3em fails.
    document->failing << "WriteDeclaration(font-size,3em)";
    emit ds()->comboChange("cbBPFontSize", "3em");
    EXPECT_TRUE(raisedDuringWrite);
    EXPECT_FALSE(frame->SettingFontSize);
}
