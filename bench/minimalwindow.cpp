// The smallest Qt Widgets window that shows text: a label, a line edit and a button,
// ended at its first paint the same way as the start probe, as the floor that Quillon's
// start is compared with. (An empty window would skip the font set-up that any window
// with text needs.)

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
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
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("Name:")));
    column->addWidget(new QLineEdit(QStringLiteral("text")));
    column->addWidget(new QPushButton(QStringLiteral("OK")));
    QuitOnFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.show();
    return app.exec();
}
