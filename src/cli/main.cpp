#include "base/translations.h"
#include "cli/cli.h"
#include "platform/folders.h"
#include "platform/process.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char** argv) {
    protectProcess();
    QList<QByteArray> args;
    for (int i = 0; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    const QCoreApplication application(argc, argv); // knows the executable's path
    // The help and the messages in the user's language, as the windows choose it; numbers
    // written for it too.
    const QString beside = executableFolder() + QStringLiteral("/translations");
    const Translators translators = installWantedTranslation(
        QDir(beside).exists()
            ? beside
            : QDir(executableFolder()).filePath(QStringLiteral(QUILLON_INSTALLED_TRANSLATIONS)));
    return runCli(args, stdin, stdout, stderr);
}
