/*
 * Fills four global texts from an executable's version block; the title comes last because it
 * joins two of the others.
 */
#include "base/identity.h"

#include "base/versioninfo.h"

QString AppCompanyName;
QString AppProductName;
QString AppTitle;
QString AppVersion;

void loadIdentity(const QString& executablePath) {
    // A throw here leaves all four texts as they were.
    const TEXEVersionData data = GetEXEVersionData(executablePath);
    AppCompanyName = data.CompanyName;
    AppProductName = data.ProductName;
    AppVersion = versionText(fileVersionNumber(executablePath));
    AppTitle = AppCompanyName + QStringLiteral(" - ") + AppProductName;
}
