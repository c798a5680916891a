#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The password rules of known sites, as the program ships them (resources/sites/, from
// the public password-manager-resources project; scripts/update-sites.sh refreshes it).
struct SiteRules {
    QString domain; // lower case, as "example.com"
    QString rules;  // in the password-rules syntax (engine/rules.h)
};

// Every known site, sorted by domain. Read from the program's resources once.
const std::vector<SiteRules>& knownSites();

// The site's entry: its own, else that of the nearest parent domain that has one
// ("login.example.com" finds "example.com"); none when neither has. The domain may be
// given in any letter case, with a final ".", or as a web address ("https://x.com/a").
std::optional<SiteRules> findSite(QStringView domain);

// The domain as findSite reads it: lower case, without a scheme, path, port or final ".".
QString siteDomain(QStringView text);
