/*
 * Checks ProcReader against a scratch file of /proc-style lines and against this process's own
 * /proc entries. The first test writes keys that share prefixes and vary in spacing, then looks
 * each one up. It expects the trimmed value, or an empty string where no key matches whole.
 */
#include "tests/support/ProcReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The lines of /proc/cpuinfo and /proc/self/status come in both shapes:
// blanks before the colon or none, and keys that begin with other keys.
TEST(ProcReader, FindsTheFieldWhoseKeyIsWhole) {
    char path[] = "/tmp/bloomcross-proc-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // it before any lookup reads the file.
    std::ofstream(path) << "model\t\t: short\n"
                           "model name\t: Some CPU @ 2.00GHz  \n"
                           "VmHWMx:\t 9 kB\n"
                           "VmHWM:\t    1234 kB\n"
                           "Empty:\n";
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"model name", "Some CPU @ 2.00GHz"},
        {"model", "short"},
        {"VmHWM", "1234 kB"},
        {"Empty", ""},
        {"VmRSS", ""},
        {"mod", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProcReader::field(path, c.key), c.value) << c.key;
    }
    std::remove(path);
}

TEST(ProcReader, ReadsThisProcess) {
    EXPECT_GT(ProcReader::statusKiB("VmRSS"), 0);
    // VmHWM is the peak resident size, so it cannot be below a VmRSS read just after it.
    EXPECT_GE(ProcReader::statusKiB("VmHWM"), ProcReader::statusKiB("VmRSS"));
    // An absent line gives -1, where residentBytes turns that into 0.
    EXPECT_EQ(ProcReader::statusKiB("NoSuchLine"), -1);
    EXPECT_NE(ProcReader::ownExecutable().find("/support_test"), std::string::npos);
}

}  // namespace
