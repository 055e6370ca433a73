/*
 * Provides the Qwt chart used by the distance pages. The constructor adds a grid, a mouse panner,
 * a wheel magnifier and a right-hand legend. addCurve attaches curves numbered and coloured from
 * the global g_curveCount, and savePlot renders any plot to a picture file. Key presses choose
 * which axis the wheel zooms.
 */
#include "wizards/distance/plotwidget.h"

#include "core/csvfilesave.h"
#include "wizards/distance/curve.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_renderer.h>

// Shared by every PlotWidget and never reset in this file, so numbering and colours continue
// across plots.
int g_curveCount = 0;

namespace {
// Indexed modulo kCurveColourCount, which must match these eight entries.
const char *const kCurveColours[] = {"SteelBlue", "Magenta", "Salmon",  "Gray",
                                     "#121212",   "#4C9E9E", "HotPink", "Maroon"};
constexpr int kCurveColourCount = 8;
} // namespace

PlotWidget::PlotWidget(QWidget *parent) : QwtPlot(parent)
{
    if (parent)
        resize(parent->size());
    createGrid();
    new QwtPlotPanner(canvas());
    magnifier = new QwtPlotMagnifier(canvas());
    // The wheel zooms; dragging pans only.
    magnifier->setMouseButton(Qt::NoButton);
    insertLegend(new QwtLegend(), QwtPlot::RightLegend);
    // An entry whose data change while its window holds painting back (a
    // wizard changing pages) keeps that hold as its own and is never
    // painted: each change lets it go once the legend has taken it.
    connect(this, &QwtPlot::legendDataChanged, this, [this] {
        for (QwtLegendLabel *entry : legend()->findChildren<QwtLegendLabel *>())
            entry->setUpdatesEnabled(true);
    });
    setFocusPolicy(Qt::StrongFocus);
}

PlotWidget::~PlotWidget()
{
    delete magnifier;
}

Curve *PlotWidget::addCurve(const QString &title)
{
    // The id is taken before the increment and the colour after it: the first curve gets id 0 and
    // colour index 1, Magenta; the eighth gets id 7 and index 8 % 8 = 0, SteelBlue.
    auto *curve = new Curve(g_curveCount);
    ++g_curveCount;
    QPen pen(QColor(QLatin1String(kCurveColours[g_curveCount % kCurveColourCount])), 2.6, Qt::SolidLine,
             Qt::SquareCap, Qt::BevelJoin);
    curve->setPen(pen);
    curve->setTitle(title);
    if (legend())
        legend()->show();
    curve->attach(this);
    return curve;
}

void PlotWidget::resizePlot(const QSize &size)
{
    resize(size);
    updateLayout();
}

bool PlotWidget::savePlot(QwtPlot *plot, const QString &fileName, int width, int height, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!plot || width <= 0 || height <= 0)
        return fail(tr("there is no picture to save"));
    // Filled white first, so areas the renderer leaves untouched are not transparent.
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        // The painter is scoped so that it ends before the image is encoded.
        QPainter painter(&picture);
        QwtPlotRenderer renderer;
        renderer.render(plot, &painter, QRectF(plot->geometry()));
    }
    QByteArray encoded;
    {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        // The format comes from the name's suffix, so plot.png gives png; a suffix Qt cannot
        // encode fails here.
        if (!picture.save(&buffer, QFileInfo(fileName).suffix().toLatin1().constData()))
            return fail(tr("the picture could not be encoded"));
    }

    // Nothing is written to fileName until the whole encoded picture exists.
    return CsvFileSave::writeBytes(fileName, encoded, error);
}

void PlotWidget::createCurves()
{
    // Adds another grid on top of the one the constructor made.
    createGrid();
    const Qt::GlobalColor colours[10] = {Qt::magenta,     Qt::darkGray,  Qt::blue, Qt::green,
                                         Qt::darkMagenta, Qt::darkGreen, Qt::red,  Qt::darkCyan,
                                         Qt::darkMagenta, Qt::darkBlue};
    // Ten plain QwtPlotCurves, kept apart from addCurve's numbering and coloured from the table by
    // index.
    for (int i = 0; i < 10; ++i) {
        curves[i] = new QwtPlotCurve(tr(""));
        curves[i]->setPen(QPen(colours[i], 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        curves[i]->attach(this);
    }
}

void PlotWidget::createGrid()
{
    auto *grid = new QwtPlotGrid;
    grid->enableXMin(true);
    grid->enableYMin(true);
    grid->setMajorPen(QPen(Qt::gray, 0.5, Qt::SolidLine));
    grid->setMinorPen(QPen(Qt::red, 0.3, Qt::DotLine));
    grid->attach(this);
}

void PlotWidget::wheelEvent(QWheelEvent *)
{
    magnifier->setAxisEnabled(QwtPlot::yLeft, false);
}

void PlotWidget::keyPressEvent(QKeyEvent *event)
{
    // Shift restricts the wheel to the x axis by turning y off; Control turns x off, so the wheel
    // zooms y only.
    if (event->key() == Qt::Key_Shift) {
        magnifier->setWheelModifiers(Qt::ShiftModifier);
        magnifier->setAxisEnabled(QwtPlot::yLeft, false);
    } else if (event->key() == Qt::Key_Control) {
        magnifier->setWheelModifiers(Qt::ControlModifier);
        magnifier->setAxisEnabled(QwtPlot::xBottom, false);
    }
    // Holding both keys restores autoscaling on both axes and replots.
    if ((event->modifiers() & Qt::ShiftModifier) && (event->modifiers() & Qt::ControlModifier)) {
        setAxisAutoScale(QwtPlot::xBottom, true);
        setAxisAutoScale(QwtPlot::yLeft, true);
        replot();
    }
}
