/*
 * Checks what the program reports about its machine: an id, a locale name, a system description
 * and a date. The functions that take their input as arguments are run against tables, and those
 * that ask the running system are compared with /etc/machine-id, /etc/os-release and today's date.
 * A system without one of those files skips the rest of that test.
 */
#include "platform/machineid.h"
#include "platform/systemfacts.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>

TEST(MachineId, IsALowerCaseUuidDerivedFromTheMachineIdNotTheMachineIdItself) {
    // Called before the skip, so a machine without an id still proves that the call does not
    // throw.
    const QString id = applicationMachineId();
    if (!QFile::exists("/etc/machine-id")) GTEST_SKIP() << "this machine has no machine id";
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    EXPECT_EQ(applicationMachineId(), id);
    QFile file("/etc/machine-id");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString machine = QString::fromLatin1(file.readAll().trimmed());
    // The file holds the id without dashes; with them left in, the two would differ even if the id
    // were passed on unchanged.
    EXPECT_NE(QString(id).remove('-'), machine);
}

TEST(MachineId, NoMachineIdIsEmptyAndABrokenOneAnError) {
    const unsigned char bytes[16] = {0x0f, 0x8f, 0xad, 0x5b, 0xd9, 0xcb, 0x46, 0x9f,
                                     0xa1, 0x65, 0x70, 0x86, 0x77, 0x28, 0x95, 0x0e};
    // The bytes are printed in the order they stand, with no swapping within the groups.
    EXPECT_EQ(machineIdFromResult(0, bytes), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // A negative result is a negated errno value. These two mean that there is no id and give an
    // empty text, whatever the bytes hold; the errors below throw instead.
    EXPECT_EQ(machineIdFromResult(-ENOENT, bytes), "");
    EXPECT_EQ(machineIdFromResult(-ENOMEDIUM, bytes), "");
    EXPECT_THROW(machineIdFromResult(-EIO, bytes), std::exception);
    EXPECT_THROW(machineIdFromResult(-EPERM, bytes), std::exception);
    EXPECT_THROW(machineIdFromResult(-EACCES, bytes), std::exception);
}

TEST(SystemFacts, LocaleNamesAreLanguageAndTerritory) {
    // Whatever follows "." or "@" is dropped, and a bare "de" gains its territory. The C and POSIX
    // locales and an empty name count as "en-US", a name that is not recognised as "xx".
    const struct {
        QString posix, name;
    } cases[] = {
        {"en_US.UTF-8", "en-US"}, {"de_DE@euro", "de-DE"}, {"tr_TR.ISO-8859-9", "tr-TR"},
        {"fr_CA", "fr-CA"},       {"de", "de-DE"},         {"C", "en-US"},
        {"C.UTF-8", "en-US"},     {"POSIX", "en-US"},      {"", "en-US"},
        {"qq_QQ.UTF-8", "xx"},    {"nonsense", "xx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localeNameFor(c.posix), c.name) << c.posix.toStdString();
}

TEST(SystemFacts, TheSystemDescriptionNamesDistributionKernelAndEdition) {
    // The first two numbers of the kernel release make the version and the third the build, so
    // "5.10.120-v7l+" gives 5.10 and 120. A number that is absent becomes 0, as in "6.8" or
    // "unknown".
    const struct {
        QString name, kernel, architecture, text;
    } cases[] = {
        {"Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64", "x86_64",
         "Debian GNU/Linux 12 (bookworm) (Version 6.1, Build 0, 64-bit Edition)"},
        {"Raspbian", "5.10.120-v7l+", "arm", "Raspbian (Version 5.10, Build 120, 32-bit Edition)"},
        {"X", "6.8", "arm64", "X (Version 6.8, Build 0, 64-bit Edition)"},
        {"Y", "4.19.0", "i386", "Y (Version 4.19, Build 0, 32-bit Edition)"},
        {"Z", "unknown", "s390x", "Z (Version 0.0, Build 0, 64-bit Edition)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(osDescriptionFrom(c.name, c.kernel, c.architecture), c.text);

    // This machine: the pretty name of /etc/os-release opens the text.
    QFile release("/etc/os-release");
    if (!release.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no /etc/os-release";
    // The quote is optional and the capture stops at a quote or line end, so quoted and bare
    // values both match.
    const QRegularExpressionMatch pretty =
        QRegularExpression("^PRETTY_NAME=\"?([^\"\\n]*)", QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(release.readAll()));
    ASSERT_TRUE(pretty.hasMatch());
    EXPECT_TRUE(osDescription().startsWith(pretty.captured(1) + " (Version "))
        << osDescription().toStdString();
    EXPECT_TRUE(QRegularExpression(R"(Build \d+, (32|64)-bit Edition\)$)").match(osDescription()).hasMatch());
}

TEST(SystemFacts, TheShortDateShowsTodaysDayAndYear) {
    const QDate today = QDate::currentDate();
    const QString date = shortDate();
    EXPECT_TRUE(date.contains(QString::number(today.day())));
    // Two digits are looked for because a short date may show the year as 2005 or 05; the padding
    // keeps that zero.
    EXPECT_TRUE(date.contains(QString::number(today.year() % 100).rightJustified(2, '0')));
}
