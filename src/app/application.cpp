#include "app/application.h"

#include "base/environment.h"
#include "base/identity.h"
#include "base/translations.h"
#include "platform/instancemarker.h"
#include "platform/quitsignals.h"
#include "ui/controls.h"
#include "ui/firstpaint.h"
#include "ui/keyboard.h"
#include "ui/main.h"

#include <QApplication>

int runQuillon(int argc, char** argv, StartMode mode) {
    // Exists while this instance runs; other instances may hold it too.
    const InstanceMarker marker(QStringLiteral("BRANTEL_Quillon"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // Desktops match the windows to the installed desktop entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLON_APP_ID));
    useApplicationStyle();
    useKeyboardRules();
    const Environment environment = systemEnvironment();
    // The windows' texts in the user's language, shipped beside the program.
    const Translators translators =
        installWantedTranslation(environment.executableFolder + QStringLiteral("/translations"));

    TAppForm form(environment);
    form.adjustSize();
    centreOnScreen(&form);
    // The icon's picture is drawn from its SVG, which the first paint can do without.
    AfterFirstPaint setIcon(
        [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillon.svg"))); });
    form.installEventFilter(&setIcon);
    AfterFirstPaint quitter(&QCoreApplication::quit);
    if (mode == StartMode::QuitWhenShown) form.installEventFilter(&quitter);
    form.show();
    // Told to end (a session that ends, a kill): the windows close as the user closes them.
    quitOnTerminationSignals([] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    return app.exec();
}
