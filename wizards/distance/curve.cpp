/*
 * Makes an antialiased plot curve with an empty title, tagged with the given number.
 */
#include "wizards/distance/curve.h"

Curve::Curve(int curveId) : QwtPlotCurve(QString()), id(curveId)
{
    setRenderHint(QwtPlotItem::RenderAntialiased, true);
}
