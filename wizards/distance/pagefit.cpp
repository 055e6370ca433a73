#include "wizards/distance/pagefit.h"

#include "core/wizardplacement.h"

#include <QScreen>
#include <QSizePolicy>
#include <QTimer>
#include <QWizard>

void PageFit::keepPagesWhole(QWizard *wizard)
{
    // Once the page is laid out: its showing may still change its texts.
    QObject::connect(wizard, &QWizard::currentIdChanged, wizard,
                     [wizard] { QTimer::singleShot(0, wizard, [wizard] { fit(wizard); }); });
}

void PageFit::fit(QWizard *wizard)
{
    QWizardPage *page = wizard->currentPage();
    if (!page || !wizard->isVisible())
        return;
    const QSize need = page->minimumSizeHint();
    const QSize have = page->size();
    const QSize grow(qMax(0, need.width() - have.width()), qMax(0, need.height() - have.height()));
    if (grow.isNull())
        return;
    QSize size = wizard->size() + grow;
    if (const QScreen *screen = wizard->screen())
        size = size.boundedTo(screen->availableGeometry().size() -
                              (wizard->frameGeometry().size() - wizard->geometry().size()));
    wizard->resize(size);
    // Grown from where it was placed, it may reach past the screen's edge:
    // its buttons too.
    WizardPlacement::keepOnScreen(wizard);
}

void PageFit::notesField(QWidget *box, QWidget *field)
{
    constexpr int kLines = 4;
    field->setMaximumHeight(kLines * field->fontMetrics().lineSpacing() + 2 * field->fontMetrics().height());
    // No fixed height of its own: the field and the title decide.
    box->setMinimumHeight(0);
    box->setMaximumHeight(QWIDGETSIZE_MAX);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}
