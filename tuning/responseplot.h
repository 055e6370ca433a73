// The plots of the servo dialogs, each filling the widget that hosts it. A
// response plot has a light grey canvas, a dotted grid with minor lines and
// one red curve.
#pragma once

class QString;
class QWidget;
class QwtPlot;
class QwtPlotCurve;

class ResponsePlot {
public:
    ResponsePlot() = delete;

    // A bare plot filling host.
    static QwtPlot *in(QWidget *host);
    // A response plot filling host; its curve goes to curve.
    // The unit circle as 50 joined points (sin t, cos t), t from 0 to 6.28.
    static void referenceCircle(QwtPlot *plot);
    static QwtPlot *response(QWidget *host, const QString &title, const QString &xTitle,
                             const QString &yTitle, QwtPlotCurve *&curve);
};
