#include "platform/instancemarker.h"
#include "support/files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Two copies of Quillon run side by side, each holding the instance marker, and
// neither says a word about the other.
TEST(Instances, TwoRunSideBySideAndTheMarkerLivesAsLongAsOneRuns) {
    const QString marker = "BRANTEL_Quillon";
    ASSERT_FALSE(InstanceMarker::held(marker)) << "another Quillon is running on this machine";
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    // Update notices off: these programs ask no web service.
    ASSERT_TRUE(QDir().mkpath(home.filePath("config/BRANTEL")));
    writeFile(home.filePath("config/BRANTEL/Quillon.conf"), "[Settings]\r\nShowUpdate=0\r\n");

    std::vector<std::unique_ptr<QProcess>> instances;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QUILLON_EXE, {});
        ASSERT_TRUE(p->waitForStarted(10'000));
        instances.push_back(std::move(p));
    }
    // Give both time to show their windows; neither may end by itself.
    for (auto& p : instances)
        EXPECT_FALSE(p->waitForFinished(1500)) << p->readAll().toStdString();
    EXPECT_TRUE(InstanceMarker::held(marker));

    instances[0]->kill();
    instances[0]->waitForFinished();
    EXPECT_TRUE(InstanceMarker::held(marker));
    instances[1]->kill();
    instances[1]->waitForFinished();
    EXPECT_FALSE(InstanceMarker::held(marker));
}
