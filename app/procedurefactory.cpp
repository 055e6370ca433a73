#include "app/procedurefactory.h"

#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/smrcheckwzd.h"

QWidget *ProcedureFactory::create(Procedure kind, QWidget *parent, DataSampler *sampler)
{
    // The dialogs join here as they are written.
    if (kind == Birdbath)
        return new birdbathwzd(parent);
    if (kind == SmrCheck)
        return new SMRCheckWzd(parent);
    if (kind == AdmVerify)
        return new AdmVrfWzd(parent);
    (void)kind;
    (void)parent;
    (void)sampler;
    return nullptr;
}
