/*
 * Configures the shared sight-measuring page with the one-point variant; this page adds no
 * behaviour of its own.
 */
#include "wizards/volumetric/measure1pqvc.h"

namespace {
const SightMeasurePage::Variant kOnePoint = {
    "measure1PQVCClass",
    QT_TRANSLATE_NOOP("SightMeasurePage", "One Point QVC Procedure"),
    QT_TRANSLATE_NOOP("SightMeasurePage", "1 Point QVC Procedure"),
    ":/rsc/image/watermark1pqvc.PNG",
    400,
    300,
    true,
    2000.0,
    false,
    false,
    true,
    true,
    true,
};
} // namespace

measure1PQVC::measure1PQVC(QWidget *mainWindow) : SightMeasurePage(kOnePoint, mainWindow) {}
