/*
 * Shows the window and fails unless it becomes active in time.
 */
#include <QWidget>
#include <QtTest>
void activates(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}
