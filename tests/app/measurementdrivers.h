// Runs the data collection wizards from the main window's menu as a user
// does (the fields, Next, the custom button, Save), and reads the files
// they write. Every wait is for a state the user could see; none asserts
// on time.
#pragma once

#include "common/progresswait.h"
#include "datacollection/dynamicwzd.h"
#include "datacollection/measurementpage.h"
#include "datacollection/sigmameasure.h"
#include "datacollection/sigmawzd.h"
#include "datacollection/staticmeasure.h"
#include "datacollection/staticwzd.h"
#include "datacollection/ttlmeasure.h"
#include "datacollection/ttlwzd.h"
#include "proceduredrivers.h"
#include "settings/configuration.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

namespace measure {

using drive::kStepMs;

// Runs drive inside the modal loop of the wizard W that the menu entry
// opens; true once the wizard is gone again.
template <typename W> bool fromMenu(MainWindow &w, const char *action, std::function<void(W *)> drive)
{
    drive::WhenShown<W> driver(w, std::move(drive));
    mwtest::act(w, action)->trigger();
    return progress::waitFor([&] { return driver.ran() && !w.findChild<W *>(); }, kStepMs);
}

// The four data collection wizards, each from its menu entry (their own
// namespace: other tests name their rows alike).
namespace wizards {
enum Wizard { Static, Sigma, Ttl, Dynamic };
} // namespace wizards

inline bool runWizard(MainWindow &w, wizards::Wizard wizard, std::function<void(QWizard *)> drive)
{
    using namespace wizards;
    switch (wizard) {
    case Static:
        return fromMenu<datacollection::staticWzd>(w, "actionStatic_Measurement", drive);
    case Sigma:
        return fromMenu<datacollection::sigmaWzd>(w, "actionSigmaMeasurement", drive);
    case Ttl:
        return fromMenu<datacollection::ttlWzd>(w, "actionTTL_On", drive);
    case Dynamic:
        return fromMenu<datacollection::dynamicWzd>(w, "actionDynamic", drive);
    }
    return false;
}

// The intro page's boxes, then Next; true on the measuring page.
inline bool introduce(QWizard *wz, const QStringList &values)
{
    const QList<QLineEdit *> boxes = wz->page(0)->findChildren<QLineEdit *>();
    for (int i = 0; i < values.size() && i < boxes.size(); ++i)
        boxes[i]->setText(values[i]);
    return drive::next(wz) && wz->currentId() == 1;
}

// The units chosen as a user does: Settings > Language opens the Units
// page; the length unit (0 mm, 1 inch) and the pressure unit (0 mmHg, 1 Pa),
// then Ok. True once the page was there to choose on.
inline bool chooseUnits(MainWindow &w, int length, int pressure)
{
    drive::WhenShown<configuration> driver(w, [length, pressure](configuration *d) {
        d->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(length);
        d->findChild<QComboBox *>(QStringLiteral("comboBox_3"))->setCurrentIndex(pressure);
        d->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    mwtest::act(w, "actionLanguageSettings")->trigger();
    return driver.ran();
}

inline QAbstractButton *custom(QWizard *wz)
{
    return wz->button(QWizard::CustomButton1);
}

inline void save(QWizard *wz)
{
    wz->button(QWizard::FinishButton)->click();
}

// The lines of a file, without their line feeds.
inline QStringList lines(const QString &path)
{
    QStringList out = mwtest::readFile(path).split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The fields of a CSV line (each ends with a comma).
inline QStringList fields(const QString &line)
{
    QStringList f = line.split(QLatin1Char(','));
    if (!f.isEmpty() && f.last().isEmpty())
        f.removeLast();
    for (QString &s : f)
        s = s.trimmed();
    return f;
}

// Where the tracker sees a world point when it stands at the origin without
// errors: azimuth, elevation (degrees) and range (mm).
struct Polar {
    double az, el, r;
};

inline Polar polarOf(const zemsim::Vec3 &p)
{
    const double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    return {std::atan2(p.x, p.y) * kDeg, std::asin(p.z / r) * kDeg, r};
}

// A tracker that reports the SMR where the world has it: no angle, range or
// centring errors, standing at the world's origin.
inline void exact(zemsim::Control &c)
{
    zemsim::HiddenErrors e = c.errors();
    e.geometric = zemsim::GeometricErrors{0, 0, 0, 0, 0, 0};
    e.birdbath = c.workingPrm().birdbath;
    e.centring = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    c.setErrors(e);
}

} // namespace measure
