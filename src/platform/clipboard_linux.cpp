#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// Clipboard managers of the desktop keep text with this format out of their history.
const QString SecretFormat = QStringLiteral("x-kde-passwordManagerHint");

QMimeData* secretText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(SecretFormat, QByteArrayLiteral("secret"));
    return data;
}
} // namespace

void putSecretOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setMimeData(secretText(text));
}

void markEveryCopySecret() {
    static bool marking = false;
    if (marking) return;
    marking = true;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A control has just put its text there; it is marked before anyone can ask for it,
    // since no request is handled before this returns. What another program offers
    // reaches us as the toolkit's stand-in for its data and is left alone.
    QObject::connect(clipboard, &QClipboard::changed, clipboard, [clipboard](QClipboard::Mode mode) {
        const QMimeData* data = clipboard->mimeData(mode);
        if (!data || data->inherits("QInternalMimeData") || !data->hasText() || data->hasFormat(SecretFormat))
            return;
        clipboard->setMimeData(secretText(data->text()), mode);
    });
}
