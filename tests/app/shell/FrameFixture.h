/*
 * Gives each test a fresh main frame, shown at 1200x800 and made active, whose settings file and
 * layout file point into a temporary folder. TearDown destroys the frame and runs its deferred
 * deletions before the settings path is cleared.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "shell/SettingsStore.h"
#include "shell/frmMain.h"

// A shown main frame whose layout file and settings live in a temporary folder.
class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        setSettingsFilePath(m_folder.filePath(QStringLiteral("settings.ini")));
        frame = makeFrame();
    }

    void TearDown() override
    {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setSettingsFilePath(QString());
    }

    std::unique_ptr<frmMain> makeFrame()
    {
        auto made = std::make_unique<frmMain>();
        made->setLayoutFilePath(layoutPath());
        made->resize(1200, 800);
        made->show();
        QApplication::setActiveWindow(made.get());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        return made;
    }

    QString layoutPath() const { return m_folder.filePath(QStringLiteral("Layouts/current")); }
    QString tempPath(const QString &name) const { return m_folder.filePath(name); }

    // Lets deferred deletions and layout requests run.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    DockStudio *ds() const { return frame->dsMain(); }

    std::unique_ptr<frmMain> frame;

private:
    QTemporaryDir m_folder;
};
