/*
 * Isolates the user folders in a temporary directory that outlives every test.
 */
#include "support/isolation.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const QTemporaryDir folders = isolateUserFolders();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
