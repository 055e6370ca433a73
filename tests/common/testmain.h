// A Qt Test main for a test whose application needs an environment of its
// own (a screen of another size): sets the variable, then runs the test
// object's functions in an application with the program's fusion style.
#pragma once

#include <QApplication>
#include <QtTest>

#define QV_TEST_MAIN_WITH_ENV(TestObject, variable, value)                                                   \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        qputenv(variable, value);                                                                            \
        QApplication app(argc, argv);                                                                        \
        QApplication::setStyle(QStringLiteral("fusion"));                                                    \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
