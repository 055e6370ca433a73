/*
 * Shows three group boxes, each holding a large formatted label, titled with either Cartesian or
 * polar names plus the current length unit. The widgets are created on first need by ensureBuilt,
 * which tests outerLayout. Every reader, and setVisible(true), goes through it first, and decimals
 * given before that wait in pendingDecimals. setValues rebuilds the titles from the polar flag and
 * the unit name on each call. It also stores the values so that setPrecision can show them again,
 * and recolours the labels only when the colour code changes. g_lengthUnit carries the length unit
 * between displays, and is used when no main window exists.
 */
#include "core/coordinatedisplay.h"

#include "core/acformatlabel.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>

// Written only by setUnit, and only with 0 or 1; it starts as millimetres.
int g_lengthUnit = 0;

namespace {
const char kBoxStyle[] = "QGroupBox { color:white; font-size:12px; font-weight:bold }"
                         "QGroupBox::title { background-color:#2b3440; padding:1px 6px;"
                         " subcontrol-origin:margin; left:0px }";
} // namespace

CoordinateDisplay::CoordinateDisplay(QWidget *parent)
    : QWidget(parent), cartesianTitles{tr("X"), tr("Y"), tr("Z")}, polarTitles{tr("Azimuth (deg)"),
                                                                               tr("Elevation (deg)"),
                                                                               tr("Distance")}
{
    readUnitName();
}

void CoordinateDisplay::ensureBuilt() const
{
    // Building the readouts changes nothing they show: const for the
    // const readers that may come first.
    if (!outerLayout)
        const_cast<CoordinateDisplay *>(this)->build();
}

void CoordinateDisplay::build()
{
    outerLayout = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        innerLayouts[i] = new QVBoxLayout;
        // Made inside the display: moved in later, every box would be
        // polished again under the window's style sheet.
        boxes[i] = new QGroupBox(cartesianTitles[i], this);
        boxes[i]->setFlat(true);
        // White titles on a dark chip: readable on the window's light
        // picture and on the pages' dark red alike.
        boxes[i]->setStyleSheet(QLatin1String(kBoxStyle));
        labels[i] = new AcFormatLabel(boxes[i]);
        innerLayouts[i]->addWidget(labels[i], 1);
        innerLayouts[i]->setStretchFactor(labels[i], 100);
        boxes[i]->setLayout(innerLayouts[i]);
        // Placeholder text until the first setValues: 111.111, 222.222 and 333.333.
        labels[i]->setText(QString::number((i + 1) * 111.111, 'f', 3));
        if (pendingDecimals >= 0)
            labels[i]->setDecimals(pendingDecimals);
        outerLayout->addWidget(boxes[i]);
    }
    setLayout(outerLayout);
}

void CoordinateDisplay::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

QSize CoordinateDisplay::sizeHint() const
{
    ensureBuilt();
    return QWidget::sizeHint();
}

QSize CoordinateDisplay::minimumSizeHint() const
{
    ensureBuilt();
    return QWidget::minimumSizeHint();
}

const AcFormatLabel *CoordinateDisplay::readout(int i) const
{
    ensureBuilt();
    return labels[i];
}

void CoordinateDisplay::readUnitName()
{
    const MainWindowServices *mw = MainWindowAccess::program();
    // Without a main window (tools, tests) the shared display unit stands in.
    const int unit = mw ? mw->lengthUnit : g_lengthUnit;
    if (unit == 0)
        unitName = QCoreApplication::translate("convert_unit", "mm");
    else if (unit == 1)
        unitName = QCoreApplication::translate("convert_unit", "inch");
}

void CoordinateDisplay::setDecimals(int decimals)
{
    // Before the readouts exist they take it when made.
    pendingDecimals = decimals;
    // outerLayout serves as the built flag here, as it does in ensureBuilt.
    if (!outerLayout)
        return;
    for (AcFormatLabel *label : labels)
        label->setDecimals(decimals);
}

void CoordinateDisplay::setPolarMode(int polar)
{
    polarMode = polar;
}

void CoordinateDisplay::setUnit(int unit)
{
    // Any code other than 0 or 1 changes neither the decimals nor g_lengthUnit.
    if (unit == 0)
        setDecimals(3);
    else if (unit == 1)
        setDecimals(4);
    else
        return;
    g_lengthUnit = unit;
}

void CoordinateDisplay::setPrecision(int decimals)
{
    setDecimals(decimals);
    // hasValues is set only in setValues, after ensureBuilt has run, so the labels exist whenever
    // this loop runs.
    if (hasValues) {
        for (int i = 0; i < 3; ++i)
            labels[i]->setValue(float(lastValues[i]));
    }
}

int CoordinateDisplay::refreshUnit()
{
    // Any other stored code leaves the decimals as they were; the return value is 0 in every case.
    if (g_lengthUnit == 0)
        setDecimals(3);
    else if (g_lengthUnit == 1)
        setDecimals(4);
    return 0;
}

void CoordinateDisplay::setValues(double a, double b, double c, int colourType)
{
    ensureBuilt();
    readUnitName();
    // Titles are rebuilt on each call so that a changed polar mode or unit shows together with the
    // values. In polar mode only the distance carries the unit, for example "Distance (mm)".
    const QString withUnit = tr("%1 (%2)");
    if (polarMode == 0) {
        for (int i = 0; i < 3; ++i)
            boxes[i]->setTitle(withUnit.arg(cartesianTitles[i], unitName));
    } else {
        boxes[0]->setTitle(polarTitles[0]);
        boxes[1]->setTitle(polarTitles[1]);
        boxes[2]->setTitle(withUnit.arg(polarTitles[2], unitName));
    }

    lastValues[0] = a;
    lastValues[1] = b;
    lastValues[2] = c;
    hasValues = true;
    for (int i = 0; i < 3; ++i)
        labels[i]->setValue(float(lastValues[i]));

    // colourType starts at -1, so the first call with 0, 1 or 2 sets the colour. An unknown code
    // still becomes the stored code and repaints the labels with the colour they already have.
    if (colourType != this->colourType) {
        switch (colourType) {
        case 0:
            currentColor = Qt::cyan;
            break;
        case 1:
            currentColor = Qt::yellow;
            break;
        case 2:
            currentColor = Qt::white;
            break;
        default:
            break;
        }
        // setValue repaints only a changed text; a new colour asks on its own.
        for (AcFormatLabel *label : labels) {
            label->setColor(currentColor);
            label->update();
        }
        this->colourType = colourType;
    }
}

QString CoordinateDisplay::groupTitle(int i) const
{
    ensureBuilt();
    return boxes[i]->title();
}
