#pragma once

#include "support/tempapp.h"
#include "ui/main.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The control of root with this object name; a missing one fails the test.
template <class T> T* findIn(const QObject* root, const char* name) {
    T* child = root->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The real main window of a portable copy in a temporary folder.
class MainWindowFixture : public ::testing::Test {
protected:
    void startMainWindow() {
        form = std::make_unique<TAppForm>(app.environment);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    template <class T> T* find(const char* name) { return findIn<T>(form.get(), name); }

    TempApp app;
    std::unique_ptr<TAppForm> form;
};
