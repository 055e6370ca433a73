/*
 * Shows the window and fails unless it is exposed in time.
 */
#include <QWidget>
#include <QtTest>
void shows(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}
