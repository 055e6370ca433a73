// One run of the ADM verification wizard on the rail (RailRun), the
// tracker's ADM reading off by an injected offset and slope; with the
// utility key its result page plots. And what the plot's error axis shows.
#pragma once

#include "common/progresswait.h"
#include "platform/memoryregistrystore.h"
#include "tests/common/railrun.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/plotwidget.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableWidget>
#include <QtTest>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace admvrf {

// Injected ADM error: offset and slope of the raw reading.
constexpr double kAdmOffset = 0.05;
constexpr double kAdmSlope = 2.0e-5;

class Run : public RailRun<AdmVrfWzd> {
public:
    explicit Run(bool utilityKey = false, double admOffset = kAdmOffset, double admSlope = kAdmSlope)
        : RailRun(admOffset, admSlope, "adm.log")
    {
        main.waitForHomes = true;
        if (utilityKey)
            services.registry().createKey(RegistryStore::LocalMachine,
                                          QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
        build();
    }

    void choose(const char *option)
    {
        wizard->introPage->findChild<QRadioButton *>(option)->setChecked(true);
        wizard->next();
    }
    QTableWidget *table(AdmPickPage *page) { return page->findChild<QTableWidget *>("table"); }
    // Pick on the manual page with the SMR at distance mm; the point is in when it returns.
    void pickAt(int distance)
    {
        moveTo(distance);
        progress::pass(5);
        const int before = wizard->manualPage->lastCollected;
        wizard->button(QWizard::CustomButton2)->click();
        QTRY_COMPARE(wizard->manualPage->lastCollected, before + 1);
    }
};

// The labels of the error axis's major ticks that reach past the axis, its
// ends included (a label stands half above and below its tick).
inline QStringList cutErrorLabels(const PlotWidget &plot)
{
    const QwtScaleWidget *errors = plot.axisWidget(QwtPlot::yLeft);
    QStringList cut;
    for (double tick : plot.axisScaleDiv(QwtPlot::yLeft).ticks(QwtScaleDiv::MajorTick)) {
        // The label's rectangle is given about its tick's place on the axis.
        const double at = errors->scaleDraw()->scaleMap().transform(tick);
        const QRectF label = errors->scaleDraw()->labelRect(errors->font(), tick).translated(0, at);
        if (label.top() < 0 || label.bottom() > errors->height())
            cut << QStringLiteral("%1 at %2..%3 in %4 px")
                       .arg(tick)
                       .arg(label.top())
                       .arg(label.bottom())
                       .arg(errors->height());
    }
    return cut;
}

} // namespace admvrf
