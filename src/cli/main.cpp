#include "cli/cli.h"
#include "platform/process.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    protectProcess();
    QList<QByteArray> args;
    for (int i = 0; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    const QCoreApplication application(argc, argv); // knows the executable's path
    return runCli(args, stdin, stdout, stderr);
}
