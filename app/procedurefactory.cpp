#include "app/procedurefactory.h"

#include "wizards/distance/birdbathwzd.h"

QWidget *ProcedureFactory::create(Procedure kind, QWidget *parent, DataSampler *sampler)
{
    // The dialogs join here as they are written.
    if (kind == Birdbath)
        return new birdbathwzd(parent);
    (void)kind;
    (void)parent;
    (void)sampler;
    return nullptr;
}
