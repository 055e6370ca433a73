// A single-shot timer object that ends a modal dialog after a span of the wall.
#include <QDialog>
#include <QTimer>
void showsModal(QDialog &modal)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { modal.reject(); });
    guard.start(20000);
    modal.exec();
}
