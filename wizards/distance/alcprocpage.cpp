/*
 * Pick page built from the wizard's ManualId variant.
 */
#include "wizards/distance/alcprocpage.h"

#include "wizards/distance/alcwizard.h"

ALCProcPage::ALCProcPage(MainWindowServices &mainWindow, QWidget *parent)
    : AdmPickPage(ALCWizard::pickPageVariant(ALCWizard::ManualId), mainWindow, parent)
{
}
