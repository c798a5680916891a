// The smallest Qt Widgets program: one empty window, ended at its first paint the
// same way as the start probe, as the floor that Quillon's start is compared with.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
class QuitOnFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    QuitOnFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.show();
    return app.exec();
}
