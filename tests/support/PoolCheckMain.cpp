// The main of the core's tests that make items: gtest's, with the check that
// no test leaves a slot of the item pool in use.
#include "support/PoolCheck.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    kestrel::test::installPoolCheck();
    return kestrel::test::withPoolCheck(RUN_ALL_TESTS());
}
