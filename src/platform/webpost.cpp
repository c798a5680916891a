#include "platform/webpost.h"

#include "platform/sharedlibrary.h"

#include <QStringDecoder>
#include <curl/curl.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

const char* const Stopped = "The transfer was stopped";
const char* const TooLarge = "The answer is larger than 1 MiB";
const char* const NotSetUp = "The HTTP client could not be set up";

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

// The functions of libcurl that a post uses. The library is loaded, and set up, when
// the first post needs it: the program starts without it and the many libraries it
// brings along. It is never unloaded.
#define QUILLON_CURL_FUNCTION(name)                                                                          \
    decltype(&curl_##name) name =                                                                            \
        library.function<std::remove_pointer_t<decltype(&curl_##name)>>("curl_" #name)
struct Curl {
    Curl() {
        // Safe while other threads run: this libcurl is built thread-safe.
        if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) fail(NotSetUp);
    }

    const SharedLibrary library{"libcurl.so.4"};
    QUILLON_CURL_FUNCTION(global_init);
    QUILLON_CURL_FUNCTION(easy_init);
    QUILLON_CURL_FUNCTION(easy_setopt);
    QUILLON_CURL_FUNCTION(easy_getinfo);
    QUILLON_CURL_FUNCTION(easy_strerror);
    QUILLON_CURL_FUNCTION(easy_cleanup);
    QUILLON_CURL_FUNCTION(slist_append);
    QUILLON_CURL_FUNCTION(slist_free_all);
    QUILLON_CURL_FUNCTION(multi_init);
    QUILLON_CURL_FUNCTION(multi_add_handle);
    QUILLON_CURL_FUNCTION(multi_perform);
    QUILLON_CURL_FUNCTION(multi_poll);
    QUILLON_CURL_FUNCTION(multi_wakeup);
    QUILLON_CURL_FUNCTION(multi_info_read);
    QUILLON_CURL_FUNCTION(multi_strerror);
    QUILLON_CURL_FUNCTION(multi_remove_handle);
    QUILLON_CURL_FUNCTION(multi_cleanup);
};
#undef QUILLON_CURL_FUNCTION

// libcurl, loaded by the first call; a failure to load it fails that post, and the
// next post tries again.
const Curl& curl() {
    static const Curl loaded;
    return loaded;
}

// What the transfer collects; reached from libcurl's callbacks.
struct Collected {
    QByteArray body;
    bool tooLarge = false;
    std::stop_token stop;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* c = static_cast<Collected*>(user);
    const size_t n = size * count;
    if (n > size_t(MaxAnswerBytes - c->body.size())) {
        c->tooLarge = true;
        return 0; // libcurl ends the transfer with a write error
    }
    c->body.append(data, qsizetype(n));
    return n;
}

// Called by libcurl while a transfer runs, and at once after a stop request wakes it.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Collected*>(user)->stop.stop_requested() ? 1 : 0;
}

// The handles of one post, released on every path.
class Exchange {
public:
    Exchange() : lib(curl()), easy(lib.easy_init()), multi(lib.multi_init()) {
        if (!easy || !multi) fail(NotSetUp);
    }
    ~Exchange() {
        if (added) lib.multi_remove_handle(multi, easy);
        lib.multi_cleanup(multi);
        lib.easy_cleanup(easy);
        lib.slist_free_all(headers);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    template <class Value> void set(CURLoption option, Value value) {
        if (const CURLcode code = lib.easy_setopt(easy, option, value)) fail(lib.easy_strerror(code));
    }
    void addHeader(const QByteArray& header) {
        curl_slist* list = lib.slist_append(headers, header.constData());
        if (!list) fail(NotSetUp);
        headers = list;
    }
    curl_slist* headerList() const { return headers; }
    // The transfer's facts after it ended.
    template <class Value> void get(CURLINFO info, Value* value) const {
        lib.easy_getinfo(easy, info, value);
    }
    const char* message(CURLcode code) const { return lib.easy_strerror(code); }

    // Runs the transfer to its end; a stop request wakes the wait at once.
    CURLcode run(const std::stop_token& stop) {
        if (lib.multi_add_handle(multi, easy) != CURLM_OK) fail(NotSetUp);
        added = true;
        const std::stop_callback wake(stop, [this] { lib.multi_wakeup(multi); });
        for (;;) {
            // Checked here as well: libcurl asks the progress callback nothing while it
            // waits for a name lookup.
            if (stop.stop_requested()) return CURLE_ABORTED_BY_CALLBACK;
            int running = 0;
            if (const CURLMcode code = lib.multi_perform(multi, &running)) fail(lib.multi_strerror(code));
            if (running == 0) break;
            if (const CURLMcode code = lib.multi_poll(multi, nullptr, 0, 1000, nullptr))
                fail(lib.multi_strerror(code));
        }
        int left = 0;
        while (const CURLMsg* message = lib.multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) return message->data.result;
        fail("The HTTP client lost its transfer");
    }

private:
    const Curl& lib;
    CURL* const easy;
    CURLM* const multi;
    curl_slist* headers = nullptr;
    bool added = false;
};

} // namespace

WebAnswer webPost(const WebPost& post, const WebAccess& access) {
    if (access.stop.stop_requested()) fail(Stopped);
    Exchange x;
    char error[CURL_ERROR_SIZE] = {};
    Collected collected{{}, false, access.stop};
    const QByteArray url = post.url.toUtf8();
    const QByteArray caBundle = access.caBundle.toLocal8Bit();

    x.set(CURLOPT_ERRORBUFFER, error);
    x.set(CURLOPT_URL, url.constData());
    x.set(CURLOPT_PROTOCOLS_STR, "http,https");
    x.set(CURLOPT_NOSIGNAL, 1L); // no alarm signals: transfers run on any thread
    // A name lookup that hangs is left to finish on its own thread: neither the post's
    // time-out nor a stop request waits for it.
    x.set(CURLOPT_QUICK_EXIT, 1L);
    x.set(CURLOPT_CONNECTTIMEOUT_MS, long(post.timeoutMs));
    x.set(CURLOPT_TIMEOUT_MS, 2L * post.timeoutMs);
    if (!caBundle.isEmpty()) x.set(CURLOPT_CAINFO, caBundle.constData());
    x.set(CURLOPT_POST, 1L);
    x.set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(post.body.size()));
    x.set(CURLOPT_POSTFIELDS, post.body.constData());
    for (const QByteArray& header : post.headers)
        x.addHeader(header);
    x.addHeader("Expect:"); // the body goes with the request, without waiting for a "continue"
    x.set(CURLOPT_HTTPHEADER, x.headerList());
    x.set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxAnswerBytes));
    x.set(CURLOPT_WRITEFUNCTION, collect);
    x.set(CURLOPT_WRITEDATA, &collected);
    x.set(CURLOPT_XFERINFOFUNCTION, progress);
    x.set(CURLOPT_XFERINFODATA, &collected);
    x.set(CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = x.run(access.stop);
    if (result == CURLE_ABORTED_BY_CALLBACK) fail(Stopped);
    if (collected.tooLarge || result == CURLE_FILESIZE_EXCEEDED) fail(TooLarge);
    if (result != CURLE_OK) fail(error[0] ? error : x.message(result));

    long status = 0;
    x.get(CURLINFO_RESPONSE_CODE, &status);
    if (post.successOnly && (status < 200 || status > 299))
        fail("The requested URL returned status " + std::to_string(status));
    const char* contentType = nullptr;
    x.get(CURLINFO_CONTENT_TYPE, &contentType);
    return {collected.body, contentTypeCharset(contentType)};
}

QByteArray contentTypeCharset(QByteArrayView contentType) {
    const QList<QByteArray> parts = contentType.toByteArray().split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals < 0 || part.first(equals).trimmed().toLower() != "charset") continue;
        QByteArray value = part.sliced(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        return value.toLower();
    }
    return {};
}

QString answerText(const WebAnswer& answer, QStringConverter::Encoding fallback) {
    // The body is whole: a character cut off at its end is not kept back for more
    // bytes, it is a replacement character.
    const auto whole = QStringConverter::Flag::Stateless;
    // A charset that is not known here is read as if none were declared.
    QStringDecoder decoder(answer.charset.constData(), whole);
    if (answer.charset.isEmpty() || !decoder.isValid()) decoder = QStringDecoder(fallback, whole);
    return decoder.decode(answer.body);
}
