// The same with a timer object.
#include <QDialog>
#include <QTimer>
void showsModal(QDialog &modal)
{
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &modal, &QDialog::reject);
    guard.start(20000);
    modal.exec();
}
