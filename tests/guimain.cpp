/*
 * Runs the interface tests; the platform plugin and the isolated user folders must be settled
 * before QApplication is constructed.
 */
#include "support/isolation.h"
#include "ui/keyboard.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir folders = isolateUserFolders();
    QApplication app(argc, argv);
    useKeyboardRules(); // as the application does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
