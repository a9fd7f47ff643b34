/*
 * Checks the rules for names and folders: which names stay inside a folder, how a name is resolved
 * against the install folder, and where that folder is for a given executable. The first is
 * decided from the name alone, while the last depends on folders that exist on disk.
 */
#include "engine/io/Paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
TEST(PathsTest, OnlyNamesWithoutAParentStepAbsolutePathDriveOrSchemeStayInside) {
    // Dots count only when ".." is a whole step, so "..x.xml" and "a/.../b" pass. Names are also
    // judged with their percent codes decoded: "%41%42.xml" is just "AB.xml".
    for (const char* name :
         {"01_INTRO.xml", "sub/01_INTRO.xml", "..x.xml", "a..", "./a.xml", "a/.../b", "%41%42.xml"})
        EXPECT_TRUE(Paths::staysInside(QString::fromUtf8(name))) << name;
    // Backslashes separate steps as slashes do, and "%2e%2e%2fa.xml" is refused because it decodes
    // to "../a.xml". Even "a/..", which leads back to where it began, is refused.
    for (const char* name : {"", "..", "../a.xml", "a/../../b", "a\\..\\b", "sub\\01.xml", "a/..",
                             "/etc/passwd", "c:/x.xml", "file:a.xml", "http://x/a.xml", "%2e%2e/a.xml",
                             "a/%2E%2E/%2e%2e/b", "%2e%2e%2fa.xml", "%2fetc%2fpasswd"})
        EXPECT_FALSE(Paths::staysInside(QString::fromUtf8(name))) << name;
}
TEST(PathsTest, ResolvesRelativeNamesInTheInstallFolderAndLeavesTheOthers) {
    struct Case {
        const char* installDir;
        const char* pathOrUrl;
        const char* resolved;
    };
    // A scheme is recognised whatever its case, and the URL is kept as written. "httpx" is not one
    // of the known schemes, so that name is joined to the folder like a relative one.
    const Case cases[] = {
        {"/opt/qel", "data/a.xml", "/opt/qel/data/a.xml"},
        {"/opt/qel/", "data/a.xml", "/opt/qel/data/a.xml"},
        {"/opt/qel", "/srv/a.xml", "/srv/a.xml"},
        {"/opt/qel", "file:///srv/a.xml", "/srv/a.xml"},
        {"/opt/qel", "HTTPS://host/a.xml", "HTTPS://host/a.xml"},
        {"/opt/qel", "http://host/a.xml", "http://host/a.xml"},
        {"/opt/qel", "httpx://host/a.xml", "/opt/qel/httpx://host/a.xml"},
    };
    for (const Case& c : cases) {
        Paths::setInstallDir(QString::fromUtf8(c.installDir));
        EXPECT_EQ(Paths::resolve(QString::fromUtf8(c.pathOrUrl)), QString::fromUtf8(c.resolved))
            << c.pathOrUrl;
    }
    // The install folder is shared by the whole process; the last case must not carry over to
    // other tests.
    Paths::setInstallDir({});
}
TEST(PathsTest, FindsTheDataBesideTheExecutableElseInTheSharedFolderOfAnInstalledTree) {
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    // Only the first tree has its data in share/qel, next to bin; the build tree has it beside the
    // executable, and the third has none, so the executable's own folder is the answer.
    ASSERT_TRUE(root.mkpath("bin") && root.mkpath("share/qel/data") && root.mkpath("build/bin/data") &&
                root.mkpath("elsewhere/bin"));
    EXPECT_EQ(Paths::installDirOf(root.filePath("bin")), root.filePath("share/qel"));
    EXPECT_EQ(Paths::installDirOf(root.filePath("build/bin")), root.filePath("build/bin"));
    EXPECT_EQ(Paths::installDirOf(root.filePath("elsewhere/bin")), root.filePath("elsewhere/bin"));
}
} // namespace
