// A modal dialog that a timer rejects after a span of the wall.
#include <QDialog>
#include <QTimer>
void showsModal(QDialog &modal)
{
    QTimer::singleShot(20000, &modal, &QDialog::reject);
    modal.exec();
}
