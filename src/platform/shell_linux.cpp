#include "platform/shell.h"

#include <QProcess>
#include <QUrl>

namespace {
bool startDetached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

class DesktopShell final : public Shell {
public:
    bool openUrl(const QString& address) override {
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
            return false;
        return startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
    }
    bool openTextFile(const QString& path) override {
        return startDetached(QStringLiteral("xdg-open"),
                             {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
    }
    bool startProgram(const QString& path) override { return startDetached(path, {}); }
};
} // namespace

Shell& systemShell() {
    static DesktopShell shell;
    return shell;
}
