/*
 * Checks that the run provides the QApplication that widget tests need.
 */
#include <gtest/gtest.h>

#include <QApplication>

TEST(ApplicationSetup, RunsWidgetTestsOnAQApplication)
{
    EXPECT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
}
