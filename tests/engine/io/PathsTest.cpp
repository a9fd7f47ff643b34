#include "engine/io/Paths.h"

#include <gtest/gtest.h>

namespace {
TEST(PathsTest, OnlyNamesWithoutAParentStepAbsolutePathDriveOrSchemeStayInside) {
    for (const char* name :
         {"01_INTRO.xml", "sub/01_INTRO.xml", "sub\\01.xml", "..x.xml", "a..", "./a.xml", "a/.../b"})
        EXPECT_TRUE(Paths::staysInside(QString::fromUtf8(name))) << name;
    for (const char* name : {"", "..", "../a.xml", "a/../../b", "a\\..\\b", "a/..", "/etc/passwd", "c:/x.xml",
                             "file:a.xml", "http://x/a.xml"})
        EXPECT_FALSE(Paths::staysInside(QString::fromUtf8(name))) << name;
}
} // namespace
