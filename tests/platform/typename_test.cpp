/*
 * Checks that typeName gives readable names with their namespaces, where std::type_info::name may
 * give mangled ones.
 */
#include "platform/typename.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace outer {
struct Inner {};
} // namespace outer

TEST(TypeName, IsSpeltAsInTheSource) {
    EXPECT_EQ(typeName(typeid(std::logic_error)), "std::logic_error");
    EXPECT_EQ(typeName(typeid(outer::Inner)), "outer::Inner");
    EXPECT_EQ(typeName(typeid(int)), "int");
}
