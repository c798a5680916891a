/*
 * Keeps the update check's values in a user store, under fixed names in one section. load() reads
 * them all into an UpdateState, and each save method writes its own values. The download address
 * passes through ScrambleText on its way in and UnscrambleText on its way out, and the two must
 * stay exact inverses for stored addresses to remain readable.
 */
#include "online/updatestore.h"

#include "platform/textrules.h"

namespace {

// The names in the store.
const QString Section = QStringLiteral("Settings");
// These names are what existing files hold: after a change, load() would miss the saved value and
// take the default.
const QString LastUpdateCheck = QStringLiteral("LastUpdateCheck");
const QString LastUpdateCheckCount = QStringLiteral("LastUpdateCheckCount");
const QString InstalledVersion = QStringLiteral("InstalledVersion");
const QString HowMany = QStringLiteral("HowMany");
const QString CurrentVersion = QStringLiteral("CurrentVersion");
const QString CurrentURL = QStringLiteral("CurrentURL");
const QString ShowUpdate = QStringLiteral("ShowUpdate");

// The scrambler's running key: initial value, multiplier and addend (modulo 65536).
constexpr quint32 ScrambleKey = 0x5C3E;
constexpr quint32 ScrambleMultiplier = 0xB6D5;
constexpr quint32 ScrambleAddend = 0x3A1F;

// Depends on the scrambled byte, which both directions know, so they run through the same keys.
// The sum is quint32 because the product can pass the range of a signed int; the cast keeps the
// low 16 bits.
quint16 nextKey(quint32 key, quint8 scrambled) {
    return quint16((key + scrambled) * ScrambleMultiplier + ScrambleAddend);
}

} // namespace

UpdateStore::UpdateStore(std::unique_ptr<UserStore> store) : store(std::move(store)) {}

std::unique_ptr<UpdateStore> UpdateStore::open(const QString& path) {
    // The constructor is private, so std::make_unique can't reach it.
    return std::unique_ptr<UpdateStore>(new UpdateStore(UserStore::open(path)));
}

std::unique_ptr<UpdateStore> UpdateStore::inMemory() {
    return std::unique_ptr<UpdateStore>(new UpdateStore(UserStore::inMemory()));
}

UpdateState UpdateStore::load() const {
    UpdateState s;
    s.lastCheckDate = store->readString(Section, LastUpdateCheck, {});
    s.lastCheckCount = store->readInteger(Section, LastUpdateCheckCount, 0);
    s.installedVersion = store->readString(Section, InstalledVersion, {});
    s.howMany = store->readInteger(Section, HowMany, 0);
    const QString url = store->readString(Section, CurrentURL, {});
    s.downloadUrl = url.isEmpty() ? url : UnscrambleText(url);
    // A store without this value, as at a first start, has notices on.
    s.showUpdate = store->readInteger(Section, ShowUpdate, 1);
    return s;
}

void UpdateStore::saveStart(int howMany, const QString& installedVersion) {
    // If the second write fails after a version change, the old version stays stored, and the next
    // start sees the mismatch and counts from 1 again.
    store->writeInteger(Section, HowMany, howMany);
    store->writeString(Section, InstalledVersion, installedVersion);
}

void UpdateStore::saveCheckDay(const QString& date, int count) {
    store->writeString(Section, LastUpdateCheck, date);
    store->writeInteger(Section, LastUpdateCheckCount, count);
}

void UpdateStore::saveServerVersion(const QString& version) {
    store->writeString(Section, CurrentVersion, version);
}

void UpdateStore::saveDownloadUrl(const QString& url) {
    store->writeString(Section, CurrentURL, ScrambleText(url));
}

void UpdateStore::saveShowUpdate(int value) {
    store->writeInteger(Section, ShowUpdate, value);
}

QString updateStorePath(const QString& roamingFolder, const QString& company, const QString& product) {
    // Without this, an empty folder would give a path at the root of the file system.
    if (roamingFolder.isEmpty()) return {};
    return roamingFolder + u'/' + company + u'/' + product + QStringLiteral(".conf");
}

QString ScrambleText(const QString& Text) {
    QByteArray scrambled;
    quint16 key = ScrambleKey;
    for (const char ch : Text.toUtf8()) {
        // Only the key's high byte is used. For "ht", 0x68 ^ 0x5C gives 34, the next key is
        // 0x30F9, and 0x74 ^ 0x30 gives 44: the result is "3444".
        const auto c = quint8(quint8(ch) ^ (key >> 8));
        scrambled += char(c);
        key = nextKey(key, c);
    }
    return QString::fromLatin1(scrambled.toHex().toUpper());
}

QString UnscrambleText(const QString& Hex) {
    QByteArray plain;
    quint16 key = ScrambleKey;
    for (qsizetype i = 0; i + 1 < Hex.size(); i += 2) {
        const int high = hexDigitValue(Hex[i]);
        const int low = hexDigitValue(Hex[i + 1]);
        // One bad pair empties the whole result, so a damaged entry doesn't yield half an address.
        if (high < 0 || low < 0) return {};
        const auto c = quint8(high << 4 | low);
        plain += char(c ^ (key >> 8));
        // Takes the scrambled byte c, not the plain one, to follow the keys of ScrambleText.
        key = nextKey(key, c);
    }
    return QString::fromUtf8(plain);
}
