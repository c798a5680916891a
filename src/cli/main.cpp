#include "cli/cli.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromUtf8(argv[i]));
    const QCoreApplication application(argc, argv); // knows the executable's path
    return runCli(args, stdin, stdout, stderr);
}
