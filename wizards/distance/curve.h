// A curve of the plot widget, numbered in the order the run made them.
#pragma once

#include <qwt_plot_curve.h>

class Curve : public QwtPlotCurve {
public:
    explicit Curve(int id);

    int id;
};
