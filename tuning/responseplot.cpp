/*
 * Builds the Qwt plots that the servo dialogs embed. in puts a bare plot into a margin-free layout
 * of its host, referenceCircle adds a unit circle, and response adds titles, a grid and one red
 * curve, which it hands back through its reference argument. The response plot's left axis uses a
 * scale draw that picks its decimals from the spacing of the major ticks through decimalsFor.
 */
#include "tuning/responseplot.h"

#include <QLocale>
#include <QPen>
#include <QVBoxLayout>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_draw.h>

#include <cmath>

namespace {

// Tick labels with as many decimals as the step between ticks needs: a
// response of a few thousandths around -135 reads as such, not as "-135"
// at every tick.
class StepDigitsScaleDraw : public QwtScaleDraw {
public:
    QwtText label(double value) const override
    {
        // The step is the smallest positive gap between neighbouring major ticks; equal ticks give
        // a gap of zero and are skipped.
        const QList<double> ticks = scaleDiv().ticks(QwtScaleDiv::MajorTick);
        double step = 0;
        for (int i = 1; i < ticks.size(); ++i) {
            const double d = std::abs(ticks[i] - ticks[i - 1]);
            if (d > 0 && (step == 0 || d < step))
                step = d;
        }
        // With fewer than two distinct ticks there is no step, so the locale's default formatting
        // is used.
        if (step == 0)
            return QwtText(QLocale().toString(value));
        // A tick that is zero but for rounding reads 0, not -0.000.
        if (std::abs(value) < step * 1e-6)
            value = 0;
        return QwtText(QLocale().toString(value, 'f', ResponsePlot::decimalsFor(ticks, step)));
    }
};

} // namespace

int ResponsePlot::decimalsFor(const QList<double> &ticks, double step)
{
    // The fewest decimals that show every tick as the value it stands for.
    constexpr int kMost = 15;
    // Tries 0 decimals upward. Ticks -135, -134.995 and -134.99 with step 0.005 fail at 0, 1 and 2
    // decimals and pass at 3, since rounding to 0.001 misses each by less than step × 1e-6. When
    // nothing below 15 fits, 15 is returned.
    for (int decimals = 0; decimals < kMost; ++decimals) {
        const double unit = std::pow(10.0, -decimals);
        bool exact = true;
        for (double t : ticks)
            exact = exact && std::abs(std::round(t / unit) * unit - t) <= step * 1e-6;
        if (exact)
            return decimals;
    }
    return kMost;
}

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
    plot->setAxisScaleDraw(QwtPlot::yLeft, new StepDigitsScaleDraw);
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
