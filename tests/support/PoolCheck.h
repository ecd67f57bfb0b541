// After every test the item pool has no slot in use: a test that leaves an
// item, a name or a children list behind (a leak the heap checker cannot see,
// as the pool's blocks stay reachable) fails its run.
#pragma once

#include "model/ItemPool.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kestrel::test {

class PoolCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const std::size_t inUse = ItemPool::slotsInUse();
        if (inUse == 0)
            return;
        std::fprintf(stderr, "%s.%s: %zu slots of the item pool are still in use after the test\n",
                     test.test_suite_name(), test.name(), inUse);
        leaked_ = true;
    }

    static bool leaked() { return leaked_; }

private:
    static inline bool leaked_ = false;
};

// Installs the check; returns the run's status with a leak counted as a failure.
inline void installPoolCheck()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new PoolCheck);
}

inline int withPoolCheck(int status)
{
    return status == 0 && PoolCheck::leaked() ? 1 : status;
}

} // namespace kestrel::test
