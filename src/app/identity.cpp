/*
 * Keeps the program's identity texts in globals, empty until loadIdentity fills them from
 * compile-time macros.
 */
#include "app/identity.h"

QString AppCompanyName;
QString AppProductName;
QString AppTitle;
QString AppVersion;

void loadIdentity(const QString&) {
    AppCompanyName = QStringLiteral(QUILLON_COMPANY_NAME);
    AppProductName = QStringLiteral(QUILLON_PRODUCT_NAME);
    AppVersion = QStringLiteral(QUILLON_VERSION_MAJOR_MINOR);
    // Built from the two names, so they must be assigned first.
    AppTitle = AppCompanyName + QStringLiteral(" - ") + AppProductName;
}
