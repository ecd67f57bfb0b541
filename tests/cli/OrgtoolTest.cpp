/*
 * Runs orgtool --version and checks the exit status, the one line printed and an empty standard
 * error.
 */
#include "support/OrgtoolRun.h"

#include <gtest/gtest.h>

namespace kestrel::test {

TEST(OrgtoolTest, VersionPrintsTheProjectVersion)
{
    const OrgtoolResult result = runOrgtool({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "orgtool 1.02\n");
    EXPECT_EQ(result.err, "");
}

} // namespace kestrel::test
