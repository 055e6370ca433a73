#include "wizards/volumetric/intro1pqvc.h"

#include "core/appcaption.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "wizards/volumetric/onepqvcwzd.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

intro1PQVC::intro1PQVC(QWidget *mainWindow) : QWizardPage(mainWindow)
{
    setObjectName(QStringLiteral("intro1PQVCClass"));
    setWindowTitle(tr("1 Point QVC Wizard"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("introMsg"));
    text->setReadOnly(true);
    text->setHtml(
        tr("<p><span style=\" font-size:12pt; font-weight:600; color:#000000;\">%1</span></p>")
            .arg(tr("1 Point QVC is adviced to be conducted when the SMR is beyond 2 meters from the "
                    "tracker. However, the distance has to be valid and tracker has to be in tracking "
                    "mode. ")));
    layout->addWidget(text);
    setTitle(tr("One Point QVC Introduction"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/watermark1pqvc.PNG")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    prompts().warning(
        mainWindow, QLatin1String(g_appCaption),
        tr("1 Point QVC is adviced to be conducted when the SMR is beyond 2m from the tracker at "
           "+/- 5deg elevation."));
}

int intro1PQVC::nextId() const
{
    return OnePtQvcWzd::MeasureId;
}
