/*
 * Looks up a site's password rules by domain. The first call of knownSites parses a JSON resource
 * into a sorted table; findSite then does a binary search in it, first for the domain that
 * siteDomain extracts, then for its parents. Both sides are lower-cased, because domains are
 * compared as exact text.
 */
#include "engine/sites.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {
std::vector<SiteRules> readSites() {
    QFile file(u":/sites/password-rules.json"_s);
    if (!file.open(QIODevice::ReadOnly)) throw std::logic_error("the sites' rules are not in the resources");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) throw std::logic_error("the sites' rules cannot be read");
    std::vector<SiteRules> sites;
    const QJsonObject all = document.object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QString rules = it.value().toObject().value("password-rules"_L1).toString();
        if (!rules.isEmpty()) sites.push_back({it.key().toLower(), rules.trimmed()});
    }
    // lower_bound in findSite relies on this order, and lower-casing may have changed the order of
    // the keys.
    std::ranges::sort(sites, {}, &SiteRules::domain);
    return sites;
}
} // namespace

const std::vector<SiteRules>& knownSites() {
    // If readSites throws, this stays uninitialised and the next call reads again.
    static const std::vector<SiteRules> sites = readSites();
    return sites;
}

QString siteDomain(QStringView text) {
    QStringView domain = text.trimmed();
    if (const qsizetype scheme = domain.indexOf("://"_L1); scheme >= 0) domain = domain.sliced(scheme + 3);
    for (const char16_t end : {u'/', u'?', u'#'})
        if (const qsizetype at = domain.indexOf(end); at >= 0) domain = domain.first(at);
    if (const qsizetype user = domain.lastIndexOf(u'@'); user >= 0) domain = domain.sliced(user + 1);
    if (const qsizetype port = domain.indexOf(u':'); port >= 0) domain = domain.first(port);
    while (domain.endsWith(u'.'))
        domain.chop(1);
    return domain.toString().toLower();
}

std::optional<SiteRules> findSite(QStringView text) {
    const std::vector<SiteRules>& sites = knownSites();
    QString domain = siteDomain(text);
    while (!domain.isEmpty()) {
        const auto found = std::ranges::lower_bound(sites, domain, {}, &SiteRules::domain);
        if (found != sites.end() && found->domain == domain) return *found;
        const qsizetype dot = domain.indexOf(u'.');
        if (dot < 0) break;
        domain = domain.sliced(dot + 1);
    }
    return std::nullopt;
}
