#include "platform/clipboard.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QPointer>
#include <QVariant>

#include <xcb/xcb.h>

#include <memory>
#include <unistd.h>

namespace {
// Clipboard managers of the desktop keep text with this format out of their history.
const QString SecretFormat = QStringLiteral("x-kde-passwordManagerHint");

// A text of its own, not shared with the field it came from, so that wiping it when it
// is cleared leaves the field alone.
QString ownCopy(const QString& text) {
    return QString(text.constData(), text.size());
}

QMimeData* secretText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(ownCopy(text));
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

// The offer of a clear, which notes whether anyone asked for its text.
class ClearOffer : public QMimeData {
public:
    explicit ClearOffer(const QString& giveBack) : giveBack(giveBack) {
        if (!giveBack.isEmpty()) setText(giveBack);
    }
    const QString giveBack;
    mutable bool read = false;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        read = true;
        return QMimeData::retrieveData(format, type);
    }
};

// The offer of the last clear of each place, while the clipboard keeps it.
QPointer<ClearOffer> lastClears[2];

void offerClear(ClipboardPlace place, const QString& giveBack) {
    auto* offer = new ClearOffer(giveBack);
    lastClears[static_cast<int>(place)] = offer;
    QGuiApplication::clipboard()->setMimeData(offer, modeOf(place));
}

// The fields whose copies are secrets.
QList<QPointer<QObject>>& secretFields() {
    static QList<QPointer<QObject>> fields;
    return fields;
}

// Whether text is part of what one of the secret fields shows (a line's text, a text
// box's plain text), as a field copies its selection.
bool partOfASecretField(const QString& text) {
    QList<QPointer<QObject>>& fields = secretFields();
    fields.removeAll(nullptr);
    for (const QPointer<QObject>& field : fields) {
        QVariant shown = field->property("plainText");
        if (!shown.isValid()) shown = field->property("text");
        if (shown.isValid() && shown.toString().contains(text)) return true;
    }
    return false;
}

// The clipboard managers of the desktop that keep a history, by their program's name as
// the kernel gives it (at most 15 characters).
struct KnownManager {
    const char* program;
    const char* name;
};
constexpr KnownManager KnownManagers[] = {
    {"parcellite", "Parcellite"}, {"clipit", "ClipIt"}, {"clipit.real", "ClipIt"},
    {"diodon", "Diodon"},         {"copyq", "CopyQ"},
};

QString programOf(const QString& processes, const QString& pid) {
    QFile comm(QStringLiteral("%1/%2/comm").arg(processes, pid));
    if (!comm.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(comm.readAll()).trimmed();
}

QString knownName(const QString& program) {
    for (const KnownManager& known : KnownManagers)
        if (program == QLatin1String(known.program)) return QString::fromLatin1(known.name);
    return {};
}

// Whether the process serves another display than ours: a manager there keeps nothing
// of what we copy. One whose environment cannot be read, or names no display, may be ours.
bool servesAnotherDisplay(const QString& processes, const QString& pid) {
    QFile environ(QStringLiteral("%1/%2/environ").arg(processes, pid));
    if (!environ.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> variables = environ.read(1 << 20).split('\0');
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const QByteArray ours = qgetenv(name);
        const QByteArray prefix = QByteArray(name) + '=';
        for (const QByteArray& variable : variables)
            if (variable.startsWith(prefix) && !ours.isEmpty() && variable.mid(prefix.size()) != ours)
                return true;
    }
    return false;
}

// A known manager among this user's processes on our display.
QString runningKnownManager(const QString& processes) {
    const QDir proc(processes);
    const uid_t me = getuid();
    for (const QFileInfo& entry : proc.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        entry.fileName().toUInt(&isPid);
        if (!isPid || entry.ownerId() != me) continue;
        const QString name = knownName(programOf(processes, entry.fileName()));
        if (!name.isEmpty() && !servesAnotherDisplay(processes, entry.fileName())) return name;
    }
    return {};
}

// On X11, the owner of the CLIPBOARD_MANAGER selection: the name of its program where its
// window tells its process, else a name for any.
std::optional<QString> x11ClipboardManager(const QString& processes) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return {};
    const auto atom = [connection](const char* name) -> xcb_atom_t {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name),
                                  nullptr),
            &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_atom_t manager = atom("CLIPBOARD_MANAGER");
    if (manager == XCB_ATOM_NONE) return {};
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager), nullptr),
        &free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> pid(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, owner->owner, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
            nullptr),
        &free);
    if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) == 4) {
        const QString program = programOf(
            processes, QString::number(*static_cast<const uint32_t*>(xcb_get_property_value(pid.get()))));
        if (!program.isEmpty()) return program;
    }
    return QString();
}
} // namespace

void putSecretOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setMimeData(secretText(text));
}

void markCopiesSecret(QObject* field) {
    static bool watching = false;
    secretFields().append(field);
    if (watching) return;
    watching = true;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A field has just put its text there; it is marked before anyone can ask for it,
    // since no request is handled before this returns.
    QObject::connect(clipboard, &QClipboard::changed, clipboard, [](QClipboard::Mode mode) {
        const QMimeData* data = ownData(mode);
        // A clear's offer is no field's, and reading it here would count as someone's read.
        if (!data || dynamic_cast<const ClearOffer*>(data)) return;
        if (!data->hasText() || data->hasFormat(SecretFormat) || data->text().isEmpty()) return;
        if (!partOfASecretField(data->text())) return;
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

bool clearOurSecret(ClipboardPlace place, const QString& text, const QString& giveBack) {
    if (!holdsOurSecret(place, text)) return false;
    // An offer of ours takes the text's place rather than no offer at all: a keeper of
    // the clipboard's last contents (weston's own, a clipboard manager) that read our
    // text when it came would otherwise offer it again once ours is gone.
    offerClear(place, giveBack);
    return true;
}

bool repeatOurClear(ClipboardPlace place, const QString& text) {
    const ClearOffer* last = lastClears[static_cast<int>(place)];
    if (!last) return false;
    const QMimeData* data = ownData(modeOf(place));
    const bool ours = data == last;
    if (!ours && (data || QGuiApplication::clipboard()->text(modeOf(place)) != text)) return false;
    offerClear(place, last->giveBack);
    return true;
}

bool ourClearWasRead(ClipboardPlace place) {
    const ClearOffer* last = lastClears[static_cast<int>(place)];
    return last && last->read;
}

QString othersText(ClipboardPlace place) {
    if (ownData(modeOf(place))) return {};
    return QGuiApplication::clipboard()->text(modeOf(place));
}

std::optional<QString> clipboardHistoryKeeper(const QString& processes) {
    const QString known = runningKnownManager(processes);
    if (!known.isEmpty()) return known;
    return x11ClipboardManager(processes);
}

bool clipboardNeedsFocus() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
