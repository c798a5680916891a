// Writes the program's version block, which the build embeds in the executable.
//   mkversionblock <output file> <version, like 2.2.0.0> <executable's file name>

#include "tools/versionblock.h"

#include <QSaveFile>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <output file> <version> <executable's file name>\n", argv[0]);
        return 2;
    }
    try {
        const QByteArray block = buildVersionBlock(
            programVersionBlock(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])));
        QSaveFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::WriteOnly) || file.write(block) != block.size() || !file.commit()) {
            std::fprintf(stderr, "%s: can't write %s: %s\n", argv[0], argv[1],
                         qPrintable(file.errorString()));
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
