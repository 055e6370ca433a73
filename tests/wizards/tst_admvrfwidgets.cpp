// The plot widget's colours and picture, and the floating text dialog.
#include "common/progresswait.h"
#include "common/windowwait.h"
#include "core/textwidget.h"
#include "wizards/distance/curve.h"
#include "wizards/distance/plotwidget.h"
#include "wizards/distance/trkdialog.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <qwt_plot_magnifier.h>

class TestAdmVrfWidgets : public QObject {
    Q_OBJECT

private slots:
    // The colour sequence runs over every plot of the run.
    void curveColours()
    {
        // g_curveCount runs across every PlotWidget, so the test starts from its current value.
        // Colours are taken at index (id + 1) % 8: id 0 gets Magenta, and id 7 wraps to SteelBlue.
        const int start = g_curveCount;
        const QStringList colours = {"SteelBlue", "Magenta", "Salmon",  "Gray",
                                     "#121212",   "#4C9E9E", "HotPink", "Maroon"};
        PlotWidget first;
        for (int i = 0; i < 5; ++i) {
            Curve *c = first.addCurve(QString("c%1").arg(i));
            QCOMPARE(c->id, start + i);
            QCOMPARE(c->pen().color(), QColor(colours[(start + i + 1) % 8]));
            QCOMPARE(c->pen().widthF(), 2.6);
            QCOMPARE(c->title().text(), QString("c%1").arg(i));
            QVERIFY(c->plot() == &first);
        }
        // A second plot continues the same numbering, giving id start + 5 and colour index (start
        // + 6) % 8.
        PlotWidget second;
        Curve *c = second.addCurve("next");
        QCOMPARE(c->id, start + 5);
        QCOMPARE(c->pen().color(), QColor(colours[(start + 6) % 8]));
    }

    void savePlot()
    {
        QTemporaryDir dir;
        QWidget holder;
        holder.resize(400, 300);
        PlotWidget plot(&holder);
        // The plot takes its parent's 400 × 300 size without a layout.
        QCOMPARE(plot.size(), QSize(400, 300));
        plot.addCurve("line")->setSamples(QVector<QPointF>{{0, 0}, {1, 1}});
        plot.replot();
        const QString file = dir.filePath("plot.png");
        QVERIFY(PlotWidget::savePlot(&plot, file, plot.width(), plot.height()));
        QImage image(file);
        QCOMPARE(image.size(), QSize(400, 300));
        // Saving fails and returns false when the target directory does not exist.
        QVERIFY(!PlotWidget::savePlot(&plot, dir.filePath("missing/plot.png"), 400, 300));
    }

    void shiftRestrictsTheWheel()
    {
        PlotWidget plot;
        // Shift alone sets the wheel modifier to Shift and turns off zoom on the left axis,
        // leaving the bottom axis zoomable.
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(&plot, &shift);
        QCOMPARE(plot.magnifier->wheelModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier));
        QVERIFY(!plot.magnifier->isAxisEnabled(QwtPlot::yLeft));
        QVERIFY(plot.magnifier->isAxisEnabled(QwtPlot::xBottom));
    }

    // Each key alone restricts the wheel to its axis; a key pressed with
    // Shift and Control held scales both axes to their data again.
    void keysRestrictTheWheel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("wheelModifiers");
        QTest::addColumn<bool>("xZooms");
        QTest::addColumn<bool>("yZooms");
        QTest::addColumn<bool>("autoScale");
        // Control restricts zoom to y and Shift restricts it to x. A key pressed with Shift and
        // Control held clears the modifiers and turns autoscale on for both axes. Any other key
        // leaves both axes zoomable without autoscale.
        QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << int(Qt::ShiftModifier)
                               << true << false << false;
        QTest::newRow("Control") << int(Qt::Key_Control) << int(Qt::ControlModifier)
                                 << int(Qt::ControlModifier) << false << true << false;
        QTest::newRow("a key with Shift and Control held")
            << int(Qt::Key_A) << int(Qt::ShiftModifier | Qt::ControlModifier) << int(Qt::NoModifier) << true
            << true << true;
        QTest::newRow("another key") << int(Qt::Key_A) << int(Qt::NoModifier) << int(Qt::NoModifier) << true
                                     << true << false;
    }
    void keysRestrictTheWheel()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, wheelModifiers);
        QFETCH(bool, xZooms);
        QFETCH(bool, yZooms);
        QFETCH(bool, autoScale);
        PlotWidget plot;
        // Fixed scales turn autoscale off first, so that only the key press can turn it back on.
        plot.setAxisScale(QwtPlot::xBottom, 0, 10);
        plot.setAxisScale(QwtPlot::yLeft, -0.04, 0.04);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(&plot, &press);
        QCOMPARE(int(plot.magnifier->wheelModifiers()), wheelModifiers);
        QCOMPARE(plot.magnifier->isAxisEnabled(QwtPlot::xBottom), xZooms);
        QCOMPARE(plot.magnifier->isAxisEnabled(QwtPlot::yLeft), yZooms);
        QCOMPARE(plot.axisAutoScale(QwtPlot::xBottom), autoScale);
        QCOMPARE(plot.axisAutoScale(QwtPlot::yLeft), autoScale);
    }

    void textDialog()
    {
        // The dialog has no parent and is deleted by hand at the end, which QPointer confirms.
        auto *dialog = new trkDialog(nullptr);
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog->windowTitle(), QString("IFM Distance"));
        dialog->clearTexts();
        QVERIFY(dialog->isHidden());
        dialog->setTexts("Collected Points: 3", "2000.000");
        QCOMPARE(dialog->topText->text, QString("Collected Points: 3"));
        QCOMPARE(dialog->bottomText->text, QString("2000.000"));
        QCOMPARE(dialog->topText->textColor, QColor(Qt::red));
        QCOMPARE(dialog->bottomText->textColor, QColor(Qt::white));
        dialog->show();
        QVERIFY(progress::waitForExposed(dialog));
        // Growing the window gives the lower text twice the spare height.
        const int top0 = dialog->topText->height(), bottom0 = dialog->bottomText->height();
        // Adding 300 px must split the spare height 1 : 2. For example, a top gain of 100 allows a
        // bottom gain of 198 to 202, the 2 px margin covering layout rounding.
        dialog->resize(dialog->width(), dialog->height() + 300);
        QTRY_VERIFY(dialog->topText->height() > top0);
        const int topGain = dialog->topText->height() - top0;
        const int bottomGain = dialog->bottomText->height() - bottom0;
        QVERIFY2(qAbs(bottomGain - 2 * topGain) <= 2,
                 qPrintable(QString("%1 %2").arg(topGain).arg(bottomGain)));
        QPointer<trkDialog> guard(dialog);
        delete dialog;
        QVERIFY(guard.isNull());
    }
};

QTEST_MAIN(TestAdmVrfWidgets)
#include "tst_admvrfwidgets.moc"
