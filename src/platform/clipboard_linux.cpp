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

QClipboard::Mode modeOf(ClipboardPlace place) {
    return place == ClipboardPlace::Clipboard ? QClipboard::Clipboard : QClipboard::Selection;
}

// What this program put there itself. What another program offers reaches us as the
// toolkit's stand-in for its data (on X11 and on Wayland alike).
const QMimeData* ownData(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && !data->inherits("QInternalMimeData") ? data : nullptr;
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
    // since no request is handled before this returns.
    QObject::connect(clipboard, &QClipboard::changed, clipboard, [](QClipboard::Mode mode) {
        const QMimeData* data = ownData(mode);
        if (!data || !data->hasText() || data->hasFormat(SecretFormat)) return;
        QGuiApplication::clipboard()->setMimeData(secretText(data->text()), mode);
    });
}

void watchSecretCopies(QObject* context, std::function<void(ClipboardPlace, const QString&)> copied) {
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, context,
                     [copied = std::move(copied)](QClipboard::Mode mode) {
                         if (mode == QClipboard::FindBuffer) return;
                         const QMimeData* data = ownData(mode);
                         if (!data || !data->hasFormat(SecretFormat) || !data->hasText()) return;
                         copied(mode == QClipboard::Clipboard ? ClipboardPlace::Clipboard
                                                              : ClipboardPlace::Selection,
                                data->text());
                     });
}

bool holdsOurSecret(ClipboardPlace place, const QString& text) {
    const QMimeData* data = ownData(modeOf(place));
    return data && data->hasFormat(SecretFormat) && data->text() == text;
}

bool clearOurSecret(ClipboardPlace place, const QString& text) {
    if (!holdsOurSecret(place, text)) return false;
    // An empty offer of ours takes the text's place rather than no offer at all: a keeper
    // of the clipboard's last contents (weston's own, a clipboard manager) that read our
    // text when it came would otherwise offer it again once ours is gone.
    QGuiApplication::clipboard()->setMimeData(new QMimeData, modeOf(place));
    return true;
}

bool clipboardNeedsFocus() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
