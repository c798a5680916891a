// The smallest Qt Widgets window that shows text: a label, a line edit and a button,
// ended at its first paint the same way as the start probe, as the floor that Quillon's
// start is compared with. (An empty window would skip the font set-up that any window
// with text needs.)

#include "ui/firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("Name:")));
    column->addWidget(new QLineEdit(QStringLiteral("text")));
    column->addWidget(new QPushButton(QStringLiteral("OK")));
    AfterFirstPaint quitter(&QCoreApplication::quit);
    window.installEventFilter(&quitter);
    window.show();
    return app.exec();
}
