/*
 * Stateless helpers the ADM pick pages call with their own widgets; the callers keep the watermark
 * and view flags that let each call skip work when nothing changed.
 */
#include "core/admpickview.h"

#include "core/convertunit.h"
#include "core/textwidget.h"

#include <QCheckBox>
#include <QPixmap>
#include <QWizardPage>

QString AdmPickView::readout(const convert_unit &units, float mm)
{
    // Right-aligned in 15 characters with three decimals: a display value of 1234.5 becomes seven
    // blanks then 1234.500.
    return QStringLiteral("%1").arg(units.toDisplayLength(mm), 15, 'f', 3);
}

void AdmPickView::setReadoutColour(TextWidget *ifm, TextWidget *adm, const QColor &colour)
{
    ifm->textColor = colour;
    adm->textColor = colour;
    ifm->update();
    adm->update();
}

void AdmPickView::setWatermark(QWizardPage *page, QString &shown, const char *resource)
{
    if (shown == QLatin1String(resource))
        return;
    shown = QLatin1String(resource);
    page->setPixmap(QWizard::WatermarkPixmap, QPixmap(shown));
}

void AdmPickView::followViewBox(const QCheckBox *box, bool &viewShown, QWidget &view)
{
    if (box->isChecked() == viewShown)
        return;
    viewShown = box->isChecked();
    if (viewShown)
        view.show();
    else
        view.close();
}

void AdmPickView::closeView(QCheckBox *box, QWidget &view)
{
    // Either a visible view or a checked box resets both.
    if (view.isVisible() || box->isChecked()) {
        box->setChecked(false);
        view.close();
    }
}
