/*
 * Wizard frame for the data-collection measurements. A protected constructor sets the name, title,
 * style, banner, button texts and placement from a Frame, and setPages installs the intro and
 * measuring pages. accept and reject hand over to the measuring page before the dialog closes,
 * then play the connected sound if the frame asks for it.
 */
#include "datacollection/staticwzd.h"

#include "core/mainwindowaccess.h"
#include "core/wizardplacement.h"
#include "datacollection/staticintro.h"
#include "datacollection/staticmeasure.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QPixmap>

namespace datacollection {

namespace {
const char kConnectedSound[] = "ZEM_Sound/Connected.wav";
} // namespace

staticWzd::staticWzd(QWidget *parent)
    : staticWzd(Frame{QStringLiteral("staticWzdClass"), tr("Static Measurement Wizard"), true, true}, parent)
{
    auto *intro = new staticIntro(this);
    setPages(intro, new staticMeasure(*intro, mainWindow, this));
}

staticWzd::staticWzd(const Frame &frame, QWidget *parent)
    : QWizard(parent), mainWindow(MainWindowAccess::servicesOf(parent)), m_sound(frame.connectedSound)
{
    setObjectName(frame.objectName);
    setWindowTitle(frame.title);
    setWizardStyle(QWizard::ModernStyle);
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    // The measuring page is the last page, so it has no Back button.
    setOptions(QWizard::NoBackButtonOnStartPage | QWizard::NoBackButtonOnLastPage);
    if (frame.backAndNextTexts) {
        setButtonText(QWizard::BackButton, tr("< Back"));
        setButtonText(QWizard::NextButton, tr("Next >"));
    }
    // Finish is labelled Save, and pressing it goes through accept() to the page's save().
    setButtonText(QWizard::FinishButton, tr("Save"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
    WizardPlacement::centreOnParentScreen(this, parent);
}

void staticWzd::setPages(QWizardPage *intro, MeasurementPage *measure)
{
    // Kept for accept and reject; while it is null, both simply close the dialog.
    m_measure = measure;
    setPage(IntroId, intro);
    setPage(MeasureId, measure);
    setStartId(IntroId);
}

void staticWzd::accept()
{
    if (m_measure && !m_measure->save())
        return;
    // The sound follows QDialog::accept, so it plays once the wizard has closed.
    QDialog::accept();
    if (m_sound)
        sound().playSync(QLatin1String(kConnectedSound));
}

void staticWzd::reject()
{
    // Cancel always closes; the page's cancel has no say in that.
    if (m_measure)
        m_measure->cancel();
    QDialog::reject();
    if (m_sound)
        sound().playSync(QLatin1String(kConnectedSound));
}

} // namespace datacollection
