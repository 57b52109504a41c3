// Sanitizer builds of the tests only. LeakSanitizer's own check runs at exit, after
// the libraries' destructors have begun tearing down the GL driver's worker threads,
// and its thread-stopping tracer has crashed there ("Tracer caught signal 11") after
// a window test had passed. Checking once the last test is done, while the process
// is quiet, finds the same leaks and fails the run the same way; the check at exit
// then has nothing left to do.

#include <sanitizer/lsan_interface.h>

#include <gtest/gtest.h>

namespace {

class LeakCheckWhenTestsEnd : public ::testing::Environment {
 public:
  void TearDown() override { __lsan_do_leak_check(); }
};

[[maybe_unused]] ::testing::Environment* const gLeakCheck =
    ::testing::AddGlobalTestEnvironment(new LeakCheckWhenTestsEnd);

}  // namespace
