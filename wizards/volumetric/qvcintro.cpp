#include "wizards/volumetric/qvcintro.h"

#include "core/mainwindowaccess.h"
#include "ui_qvcintro.h"
#include "wizards/volumetric/qvcwizard.h"

#include <QPixmap>

QvcIntro::QvcIntro(QWidget *mainWindow)
    : QWizardPage(mainWindow), ui(new Ui::QvcIntroClass), m_mainWindow(MainWindowAccess::of(mainWindow))
{
    ui->setupUi(this);
    setTitle(tr("Full QVC Introduction"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/Full_QVC_Start.png")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
}

QvcIntro::~QvcIntro()
{
    delete ui;
}

int QvcIntro::nextId() const
{
    if (auto *w = qobject_cast<QvcWizard *>(wizard()))
        w->setLastPageId(w->currentId());
    return QvcWizard::PosAId;
}

// Run also while the page is hidden on the way forward: the id has not
// changed yet then, so it only turns Cancel on, and the next page turns it off.
void QvcIntro::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    if (!wizard() || QvcWizard::wentBack(wizard()))
        return;
    wizard()->setOption(QWizard::NoCancelButton, false);
}
