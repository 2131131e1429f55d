#include <gtest/gtest.h>

#include <stdexcept>

#include "properties/EditorFlags.h"

TEST(EditorFlags, GuardsRestoreThePreviousStateOnEveryWayOut)
{
    EditorFlags flags;
    {
        SettingUpGuard outer(flags);
        {
            SettingUpGuard inner(flags);
            EXPECT_TRUE(flags.SettingUp());
        }
        // the nested load ended; the outer one is still loading
        EXPECT_TRUE(flags.SettingUp());
    }
    EXPECT_FALSE(flags.SettingUp());

    try {
        ChangingPropertyGuard writing(flags);
        EXPECT_TRUE(flags.ChangingProperty());
        EXPECT_TRUE(flags.Busy());
        throw std::runtime_error("write failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(flags.ChangingProperty());
    EXPECT_FALSE(flags.Busy());
}
