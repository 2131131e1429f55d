#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "properties/DeclarationList.h"
#include "properties/FontShorthand.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"
#include "platform/DockStudio.h"
#include "shell/StyleSheetDocument.h"
#include "app/support/RecordedWritesDocument.h"

inline void PrintTo(const PropertyWrite &w, std::ostream *os)
{
    *os << "{" << w.name.toStdString() << ": '" << w.value.toStdString() << "'}";
}

// Named apart from the other suites' recording windows: classes of one name in two test files would be
// merged by the linker.
namespace text_editor_tests {

// The front style sheet window as the text editors see it: it records every declaration they write into its
// document and every preview they ask of the document (the page's, drawn by its view; the rule's, by what
// follows it).
class TextEditorRecordingWindow : public StyleSheetDocument
{
public:
    TextEditorRecordingWindow()
    {
        document.onWrite = [this](const QString &name, const QString &value) {
            writes.append({name, value});
            if (duringWrite)
                duringWrite();
        };
        QObject::connect(&document, &SheetDocument::viewAsked, [this](SheetDocument::ViewAsk ask) {
            if (ask == SheetDocument::ViewAsk::PreviewPage)
                ++previews;
        });
        QObject::connect(&document, &SheetDocument::changed, [this](const SheetDocument::Change &change) {
            if ((change.parts & SheetDocument::HeldRule) && (change.ruleViews & SheetDocument::RulePreviewView))
                ++rulePreviews;
        });
    }
    SheetDocument *sheetDocument() override { return &document; }

    RecordedWritesDocument document;
    QList<PropertyWrite> writes;
    // Runs inside every write, after it is recorded.
    std::function<void()> duringWrite;
    int previews = 0;
    int rulePreviews = 0;
};

// Settings in a temporary file, so the shorthand setting of one test does not leak into the next.
class TextEditorFixtureBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        setSettingsFilePath(m_folder.filePath(QStringLiteral("settings.ini")));
    }
    void TearDown() override { setSettingsFilePath(QString()); }

    static DeclarationList rule(const QString &block) { return BuildPaletteDeclarationList(block); }

    TextEditorRecordingWindow window;

private:
    QTemporaryDir m_folder;
};

using Writes = QList<PropertyWrite>;

// What a rule ends up with: for each property written, in the order first written, the last value. A value
// editor may report a change more than once as its controls follow one another (a colour editor empties
// before it shows the new colour, a length editor sets its number before its unit); only the last counts.
inline Writes finalWrites(const Writes &writes)
{
    Writes result;
    for (const PropertyWrite &write : writes) {
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const PropertyWrite &w) { return w.name == write.name; });
        if (it == result.end())
            result.append(write);
        else
            it->value = write.value;
    }
    return result;
}

// One text editor writing to the recording window.
template <class Editor>
class TextEditorFixture : public TextEditorFixtureBase
{
protected:
    void SetUp() override
    {
        TextEditorFixtureBase::SetUp();
        editor = std::make_unique<Editor>();
        editor->setFrontDocumentProvider([this] { return window.sheetDocument(); });
    }
    void load(const QString &block)
    {
        editor->SetProperties(rule(block));
        ASSERT_TRUE(window.writes.isEmpty()) << "a load must not write";
    }

    std::unique_ptr<Editor> editor;
};

} // namespace text_editor_tests
