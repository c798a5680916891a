/*
 * Checks QR codes by drawing them and reading them back with a decoder, once from an image of the
 * modules and once from the blocks meant for a terminal. Both must give the UTF-8 bytes of the
 * text. The limits of size and of coordinates are tested as well.
 */
#include "engine/charsets.h"
#include "engine/qrcode.h"
#include "support/qrdecode.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// The image of a code with its quiet zone, 4 pixels a module.
QByteArray imageOf(const QrCode& code) {
    // In the border the shifted coordinates fall outside the code, where dark() must answer false.
    const int q = QrCode::QuietZone;
    return greyMap(code.size() + 2 * q, 4, [&](int x, int y) { return code.dark(x - q, y - q); });
}

QString longPassphrase() {
    QStringList words;
    const QStringList list = {"correct", "horse", "battery", "staple", "Zebra", "quantum", "mirth"};
    for (int i = 0; i < 40; ++i)
        words.append(list[i % list.size()] + QString::number(i));
    return words.join(u'-');
}

TEST(QrCode, ReadsBackAsTheSameTextFromTheImageAndFromTheTerminalLines) {
    const QString others = QString::fromUtf16(charsets::DefaultOthers);
    // The last text is split into two literals because the letter e is a hexadecimal digit and
    // would otherwise join the escape before it.
    const QString texts[] = {
        others,                                                // every character of the Others line
        QStringLiteral("aZ09") + others + QStringLiteral(" "), // with letters, digits and a space
        QStringLiteral("x"),
        longPassphrase(),
        QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                          "e-\xE2\x82\xAC-\xF0\x9F\x98\x80"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QrCode code(text);
        // A code of version v has 17 + 4v modules a side.
        EXPECT_EQ((code.size() - 17) % 4, 0) << "a size of a version";
        EXPECT_EQ(decodeQrImage(imageOf(code), "pgm"), text.toUtf8());
        EXPECT_EQ(decodeQrImage(imageOfTerminalBlocks(terminalBlocks(code)), "pgm"), text.toUtf8());
    }
}

TEST(QrCode, TakesUpToTheLargestCodeAndRefusesMore) {
    EXPECT_THROW(QrCode{QString()}, std::runtime_error);
    const QrCode largest(QString(QrCode::MaxBytes, u'a'));
    // Version 40, the largest: 17 + 4 * 40.
    EXPECT_EQ(largest.size(), 177);
    EXPECT_THROW(QrCode{QString(QrCode::MaxBytes + 1, u'a')}, std::runtime_error);
    EXPECT_FALSE(largest.dark(-1, 0));
    EXPECT_FALSE(largest.dark(0, 177));
    EXPECT_TRUE(largest.dark(0, 0)) << "the corner of a finder pattern";
}
} // namespace
