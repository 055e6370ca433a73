// The plots of the servo dialogs, each filling the widget that hosts it. A
// response plot has a light grey canvas, a dotted grid with minor lines and
// one red curve.
#pragma once

#include <QList>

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
    // The response axis labels its ticks with the digits their step needs.
    static QwtPlot *response(QWidget *host, const QString &title, const QString &xTitle,
                             const QString &yTitle, QwtPlotCurve *&curve);
    // The fewest decimals that write each of ticks (step apart) as itself.
    static int decimalsFor(const QList<double> &ticks, double step);
};
