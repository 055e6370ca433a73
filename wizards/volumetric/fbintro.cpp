#include "wizards/volumetric/fbintro.h"

#include "wizards/volumetric/fbcheck.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

FbIntro::FbIntro(QWidget *mainWindow) : QWizardPage(mainWindow)
{
    setObjectName(QStringLiteral("FbIntroClass"));
    setWindowTitle(tr("Front Back Sight Check Introduction"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("introMsg"));
    text->setReadOnly(true);
    text->setHtml(
        tr("<p><span style=\" font-size:16pt; color:#000000;\">%1</span></p>")
            .arg(tr("Front-Back Sight Check operation is used to check the QVC result. If the angle "
                    "difference between the front and back sight of either axis is greater than 0.003 "
                    "degree, the user will need to redo the QVC to guarantee the accuracy of the "
                    "system.")));
    layout->addWidget(text);
    setTitle(tr("Front-Back Sight Check Introduction"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/fbcheck.PNG")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
}

int FbIntro::nextId() const
{
    return FbCheck::MeasureId;
}
