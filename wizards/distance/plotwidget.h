// A chart with grid, legend on the right, panning with the mouse and
// zooming with the wheel; Shift or Control restricts the wheel zoom to one
// axis. Makes coloured curves and saves itself as a picture.
#pragma once

#include <qwt_plot.h>

class Curve;
class QwtPlotCurve;
class QwtPlotMagnifier;

// Curves made by addCurve over the whole run; picks the next colour.
extern int g_curveCount;

class PlotWidget : public QwtPlot {
    Q_OBJECT

public:
    explicit PlotWidget(QWidget *parent = nullptr);
    ~PlotWidget() override;

    // A new curve attached to the plot, which owns it.
    Curve *addCurve(const QString &title);
    void resizePlot(const QSize &size);
    // Renders plot into a width x height picture saved as fileName, in the
    // format its ending selects, through the checked writer of CsvFileSave:
    // fileName is never a partial picture. False, with the reason in error,
    // when it was not saved.
    static bool savePlot(QwtPlot *plot, const QString &fileName, int width, int height,
                         QString *error = nullptr);

    virtual void createCurves();
    virtual void createGrid();

    QwtPlotCurve *curves[10] = {};
    QwtPlotMagnifier *magnifier = nullptr;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
