#include "platform/shell.h"

#include <gtest/gtest.h>

// Only http and https addresses reach the browser: an address from a server answer
// that names anything else opens nothing.
TEST(Shell, OpensNoAddressButHttpAndHttps) {
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://quillon.example/x",
                                "smb://quillon.example/share", "data:text/html,x", "quillon.example/download",
                                "/etc/passwd", "http:relative", "https://", ""})
        EXPECT_FALSE(systemShell().openUrl(QString::fromLatin1(address))) << address;
}
