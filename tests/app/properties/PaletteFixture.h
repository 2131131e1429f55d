#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "document/DeclarationEditing.h"
#include "model/PropertyCodes.h"
#include "model/TextUtils.h"
#include "properties/CategoryEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "shell/ObjectLookup.h"
#include "shell/SettingsStore.h"
#include "shell/StyleSheetDocument.h"
#include "shell/frmMain.h"
#include "app/support/RecordedWritesDocument.h"

// A category editor built the way the real ones are: keyword editors bound to property numbers, the plain
// load and write flows of the contract.
class KeywordCategoryEditor : public QWidget, public CategoryEditor
{
public:
    KeywordCategoryEditor(QWidget *parent, const QList<int> &properties) : QWidget(parent)
    {
        int top = 0;
        for (int number : properties) {
            auto *editor = new KeywordEditor(this);
            editor->setObjectName(PropertyNumberToName(number));
            editor->move(0, top);
            top += editor->height() + 4;
            bindValueEditor(editor, number);
        }
        resize(300, top);
    }
    QWidget *asWidget() override { return this; }
    KeywordEditor *keywordEditor(const QString &name) const
    {
        return findChild<KeywordEditor *>(name);
    }
};

// The style sheet window as the palette sees it: one rule and a caret. Moving the caret refreshes the
// palette as the real window does (declaration block, then the property at the caret); writes are recorded.
class RecordingStyleSheetWindow : public QWidget, public StyleSheetDocument
{
public:
    explicit RecordingStyleSheetWindow(QWidget *parent = nullptr) : QWidget(parent)
    {
        m_document.onWrite = [this](const QString &name, const QString &value) { writes << qMakePair(name, value); };
    }
    // The palette writes into the document, which the window's text is, so the palette reads its writes back.
    SheetDocument *sheetDocument() override { return &m_document; }
    void SetText(const QString &text) override
    {
        m_document.load(text);
        m_document.setCaret(m_caret);
    }
    QString GetText() override { return m_document.text(); }
    // The caret moves to the first character of `token`.
    void moveCaretTo(const QString &token)
    {
        m_caret = m_document.text().indexOf(token);
        m_document.setCaret(m_caret);
        if (qnPropertiesEditor *palette = properties()) {
            palette->Enable();
            palette->SetProperties(block());
            palette->SelectPropertyinText(propertyAtCaret());
        }
    }
    QString block() const
    {
        const QString text = m_document.text();
        const qsizetype open = text.indexOf(QLatin1Char('{'));
        return open < 0 ? QString() : text.mid(open);
    }
    QString propertyAtCaret() const
    {
        const QString text = m_document.text();
        const qsizetype start = qMax(text.lastIndexOf(QLatin1Char(';'), m_caret),
                                     text.lastIndexOf(QLatin1Char('{'), m_caret)) + 1;
        return GetDeclarationName(text.mid(start, text.indexOf(QLatin1Char(':'), start) + 1 - start));
    }
    static qnPropertiesEditor *properties()
    {
        return qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
    }

    QList<QPair<QString, QString>> writes;

private:
    RecordedWritesDocument m_document;
    qsizetype m_caret = 0;
};

// A shown main frame hosting the real palette, with one recording window in front and keyword category
// editors standing in for the text style editor (0) and the advanced layout editor (8).
class PaletteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        setSettingsFilePath(m_folder.filePath(QStringLiteral("settings.ini")));
        registerStandardCategoryEditors();   // before the stand-ins, which must win
        for (int n : {0, 8})
            m_saved.insert(n, categoryEditorFactory(n));
        registerCategoryEditor(0, [](QWidget *parent) {
            return new KeywordCategoryEditor(parent, {1002, 1012});   // font-weight, font-style
        });
        registerCategoryEditor(8, [](QWidget *parent) {
            return new KeywordCategoryEditor(parent, {1050, 1051});   // float, clear
        });
        frame = std::make_unique<frmMain>();
        frame->setLayoutFilePath(m_folder.filePath(QStringLiteral("Layouts/current")));
        installWindows();
        frame->resize(1200, 800);
        frame->OpenPalettes();
        frame->show();
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        document = frame->OpenNewStyleSheet(QStringLiteral("p { color: red; font-weight: bold }"));
        ASSERT_NE(document, nullptr);
        window = dynamic_cast<RecordingStyleSheetWindow *>(document);
        palette = RecordingStyleSheetWindow::properties();
        ASSERT_NE(palette, nullptr);
    }

    void TearDown() override
    {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value())
                registerCategoryEditor(it.key(), it.value());
            else
                unregisterCategoryEditor(it.key());
        }
        setSettingsFilePath(QString());
    }

    // The style sheet windows the frame makes: recording stand-ins unless a fixture installs others.
    virtual void installWindows()
    {
        frame->setDocumentFactory([](QWidget *parent) { return new RecordingStyleSheetWindow(parent); });
    }

    KeywordCategoryEditor *loadedEditor() const
    {
        CategoryEditor *editor = nullptr;
        return palette->GetCurrentEditor(editor) ? dynamic_cast<KeywordCategoryEditor *>(editor) : nullptr;
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<frmMain> frame;
    StyleSheetDocument *document = nullptr;
    RecordingStyleSheetWindow *window = nullptr;   // when the frame makes recording windows
    qnPropertiesEditor *palette = nullptr;

private:
    QTemporaryDir m_folder;
    QMap<int, CategoryEditorFactory> m_saved;
};
