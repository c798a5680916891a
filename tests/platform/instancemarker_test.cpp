/*
 * Follows one marker name through two overlapping holders: it must count as held from the first
 * InstanceMarker until the last is destroyed.
 */
#include "platform/instancemarker.h"

#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

TEST(InstanceMarker, ExistsWhileAnyInstanceHoldsIt) {
    // A fresh UUID keeps parallel runs apart.
    const QString name = "QuillonTest_" + QUuid::createUuid().toString(QUuid::Id128);
    EXPECT_FALSE(InstanceMarker::held(name));
    auto first = std::make_unique<InstanceMarker>(name);
    EXPECT_TRUE(InstanceMarker::held(name));
    auto second = std::make_unique<InstanceMarker>(name); // a second instance runs beside the first
    first.reset();
    EXPECT_TRUE(InstanceMarker::held(name));
    second.reset();
    EXPECT_FALSE(InstanceMarker::held(name));
}
