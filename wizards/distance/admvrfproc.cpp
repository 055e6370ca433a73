/*
 * Manual ADM verification page, built from the wizard's manual variant.
 */
#include "wizards/distance/admvrfproc.h"

#include "wizards/distance/admvrfwzd.h"

AdmVrfProc::AdmVrfProc(MainWindowServices &mainWindow, QWidget *parent)
    : AdmPickPage(AdmVrfWzd::pickPageVariant(AdmVrfWzd::ManualId), mainWindow, parent)
{
}
