/*
 * Checks that SharedLibrary finds functions by name, keeps the first error, and reports a library
 * that does not open.
 */
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Strlen = unsigned long (*)(const char*);

TEST(SharedLibraryTest, FunctionsAreFoundAndTheFirstFailureIsKeptInWords) {
    SharedLibrary libc("libc.so.6");
    Strlen strlen = nullptr, missing = nullptr, after = nullptr;
    libc.Find("strlen", strlen);
    ASSERT_TRUE(libc.Ok()) << libc.Error();
    EXPECT_EQ(strlen("four"), 4u);
    // Find returns the library, so lookups chain; a failure must neither stop the next lookup nor
    // be cleared by it.
    libc.Find("no_such_function_here", missing).Find("strlen", after);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(after, nullptr) << "a later function is still found";
    EXPECT_FALSE(libc.Ok());
    EXPECT_EQ(libc.Error(), "libc.so.6 has no no_such_function_here");

    SharedLibrary absent("libno-such-library.so.0");
    // Starts non-null, so the check below shows that a failed Find resets the pointer.
    Strlen none = strlen;
    absent.Find("strlen", none);
    EXPECT_FALSE(absent.Opened());
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(absent.Error().find("libno-such-library.so.0"), std::string::npos) << absent.Error();
}

}  // namespace
}  // namespace engine
