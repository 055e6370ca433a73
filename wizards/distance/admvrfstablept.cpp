/*
 * A stable-point pick page: AdmPickPage set up with the wizard's StableId variant.
 */
#include "wizards/distance/admvrfstablept.h"

#include "wizards/distance/admvrfwzd.h"

AdmVrfStablePt::AdmVrfStablePt(MainWindowServices &mainWindow, QWidget *parent)
    : AdmPickPage(AdmVrfWzd::pickPageVariant(AdmVrfWzd::StableId), mainWindow, parent)
{
}
