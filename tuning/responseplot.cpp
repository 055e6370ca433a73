#include "tuning/responseplot.h"

#include <QPen>
#include <QVBoxLayout>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

#include <cmath>

QwtPlot *ResponsePlot::in(QWidget *host)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *plot = new QwtPlot(host);
    layout->addWidget(plot);
    return plot;
}

void ResponsePlot::referenceCircle(QwtPlot *plot)
{
    QVector<double> x, y;
    for (int i = 0; i < 50; ++i) {
        const double t = i * 6.28 / 49;
        x << std::sin(t);
        y << std::cos(t);
    }
    auto *circle = new QwtPlotCurve;
    circle->setStyle(QwtPlotCurve::Lines);
    circle->setSamples(x, y);
    circle->attach(plot);
}

QwtPlot *ResponsePlot::response(QWidget *host, const QString &title, const QString &xTitle,
                                const QString &yTitle, QwtPlotCurve *&curve)
{
    QwtPlot *plot = in(host);
    plot->setTitle(title);
    plot->setCanvasBackground(QBrush(Qt::lightGray));
    plot->setAxisTitle(QwtPlot::xBottom, xTitle);
    plot->setAxisTitle(QwtPlot::yLeft, yTitle);
    auto *grid = new QwtPlotGrid;
    grid->enableXMin(true);
    grid->enableYMin(true);
    grid->setMajorPen(QPen(Qt::black, 0, Qt::DotLine));
    grid->setMinorPen(QPen(Qt::white, 0, Qt::DotLine));
    grid->attach(plot);
    curve = new QwtPlotCurve(QString());
    curve->setPen(QPen(Qt::red));
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(plot);
    plot->replot();
    return plot;
}
