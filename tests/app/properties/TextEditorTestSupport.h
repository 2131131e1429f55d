#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "properties/DeclarationList.h"
#include "properties/FontShorthand.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"
#include "platform/DockStudio.h"
#include "shell/StyleSheetDocument.h"

// The front style sheet window as the text editors see it: it records every declaration they write and
// every preview they ask for.
class TextEditorRecordingWindow : public StyleSheetDocument
{
public:
    void ChangeCurrentProperty(const QString &name, const QString &value) override { writes.append({name, value}); }
    void PreviewNow() override { ++previews; }
    void PreviewCurrentRule() override { ++rulePreviews; }

    QList<PropertyWrite> writes;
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

inline void PrintTo(const PropertyWrite &w, std::ostream *os)
{
    *os << "{" << w.name.toStdString() << ": '" << w.value.toStdString() << "'}";
}

using Writes = QList<PropertyWrite>;

// One text editor writing to the recording window.
template <class Editor>
class TextEditorFixture : public TextEditorFixtureBase
{
protected:
    void SetUp() override
    {
        TextEditorFixtureBase::SetUp();
        editor = std::make_unique<Editor>();
        editor->setFrontWindowProvider([this] { return &window; });
    }
    void load(const QString &block)
    {
        editor->SetProperties(rule(block));
        ASSERT_TRUE(window.writes.isEmpty()) << "a load must not write";
    }

    std::unique_ptr<Editor> editor;
};
