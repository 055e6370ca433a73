// Every page of the distance wizards as it shows on a screen of 1600 x 1000
// pixels, in English and in Chinese: no title, label, option, column
// heading or large prompt is cut off.
#include "common/progresswait.h"
#include "common/windowwait.h"
#include "core/logfile.h"
#include "core/textwidget.h"
#include "platform/testservices.h"
#include "tests/common/testmain.h"
#include "tests/common/testmainwindow.h"
#include "tests/common/testtracker.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcwizard.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

enum class Procedure { Birdbath, BirdbathScaleBarResult, SmrCheck, AdmVerification, AdmCalibration };

// Smaller than it needs, or reaching out of its parent, which cuts it off.
bool squeezed(const QWidget *w)
{
    const QSize need = w->minimumSizeHint();
    return w->width() < need.width() || w->height() < need.height() ||
           !w->parentWidget()->rect().contains(w->geometry());
}

// A large-text readout lower or narrower than what its text's glyphs cover.
bool glyphsCut(const TextWidget *readout)
{
    const QFontMetrics fm(readout->font());
    return readout->height() < fm.tightBoundingRect(readout->text).height() ||
           readout->width() < fm.horizontalAdvance(readout->text);
}

// The texts of the page shown smaller than they need.
QStringList cutTexts(const QWizardPage *page)
{
    QStringList cut;
    for (const TextWidget *readout : page->findChildren<TextWidget *>())
        if (readout->isVisibleTo(page) && !readout->text.isEmpty() && glyphsCut(readout))
            cut << readout->text;
    for (const QGroupBox *box : page->findChildren<QGroupBox *>())
        if (box->isVisibleTo(page) && squeezed(box))
            cut << box->title();
    for (const QAbstractButton *button : page->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(page) && !button->text().isEmpty() && squeezed(button))
            cut << button->text();
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (label->isVisibleTo(page) && !label->text().isEmpty() && squeezed(label))
            cut << label->text();
    for (const QTableView *table : page->findChildren<QTableView *>()) {
        if (!table->isVisibleTo(page))
            continue;
        const QHeaderView *columns = table->horizontalHeader();
        for (int c = 0; c < columns->count(); ++c)
            if (columns->sectionSize(c) < columns->sectionSizeHint(c))
                cut << table->model()->headerData(c, Qt::Horizontal).toString();
        const QHeaderView *rows = table->verticalHeader();
        if (rows->isVisible() && rows->width() < rows->sizeHint().width())
            cut << QStringLiteral("row headings of %1").arg(table->objectName());
    }
    return cut;
}

// Shows each page of the wizard in turn: "page id: text" for every text cut.
QStringList cutPages(QWizard &wizard, const QList<int> &ids)
{
    QStringList cut;
    // Half the screen of 1600 x 1000 the wizards are placed on; the test's
    // screen is 1600 x 1200.
    wizard.resize(800, 500);
    wizard.show();
    if (!progress::waitForExposed(&wizard))
        return {QStringLiteral("the wizard is not shown")};
    for (int id : ids) {
        wizard.setStartId(id);
        wizard.restart();
        // The wizard fits itself to the page once the page is laid out.
        progress::pass(50);
        for (const QString &text : cutTexts(wizard.currentPage()))
            cut << QStringLiteral("%1: %2").arg(id).arg(text);
    }
    wizard.hide();
    return cut;
}

} // namespace

Q_DECLARE_METATYPE(Procedure)

class TestDistancePageTexts : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        services = std::make_unique<TestServices>();
        QVERIFY(g_logFile.open("pages.log"));
    }
    void cleanup()
    {
        qApp->removeTranslator(&application);
        qApp->removeTranslator(&base);
        g_logFile.close();
        services.reset();
    }

    void pagesShowTheirTexts_data()
    {
        QTest::addColumn<Procedure>("procedure");
        QTest::addColumn<bool>("chinese");
        const std::pair<const char *, Procedure> procedures[] = {
            {"birdbath", Procedure::Birdbath},
            {"birdbath scale-bar result", Procedure::BirdbathScaleBarResult},
            {"SMR check", Procedure::SmrCheck},
            {"ADM verification", Procedure::AdmVerification},
            {"ADM calibration", Procedure::AdmCalibration}};
        for (const auto &p : procedures) {
            QTest::addRow("%s, English", p.first) << p.second << false;
            QTest::addRow("%s, Chinese", p.first) << p.second << true;
        }
    }
    void pagesShowTheirTexts()
    {
        QFETCH(Procedure, procedure);
        QFETCH(bool, chinese);
        if (chinese) {
            QVERIFY(application.load(QStringLiteral(QV_PROGRAM_DIR "/translations/quenvalis_zh_CN.qm")));
            QVERIFY(base.load(QStringLiteral(QV_PROGRAM_DIR "/translations/qtbase_zh_CN.qm")));
            qApp->installTranslator(&base);
            qApp->installTranslator(&application);
        }
        TestTracker tracker({}, TestTracker::OnRail);
        TestMainWindow main(tracker);
        main.admin = true;
        QStringList cut;
        switch (procedure) {
        case Procedure::Birdbath: {
            birdbathwzd wizard(&main);
            cut = cutPages(wizard, wizard.pageIds());
            break;
        }
        case Procedure::BirdbathScaleBarResult: {
            birdbathwzd wizard(&main);
            wizard.scaleBarDone = true;
            cut = cutPages(wizard, {11});
            break;
        }
        case Procedure::SmrCheck: {
            SMRCheckWzd wizard(&main);
            cut = cutPages(wizard, wizard.pageIds());
            break;
        }
        case Procedure::AdmVerification: {
            AdmVrfWzd wizard(&main);
            cut = cutPages(wizard, wizard.pageIds());
            break;
        }
        case Procedure::AdmCalibration: {
            ALCWizard wizard(&main);
            cut = cutPages(wizard, wizard.pageIds());
            break;
        }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

private:
    std::unique_ptr<TestServices> services;
    QTranslator application;
    QTranslator base;
};

// The offscreen screen (800 x 600) at half scale: 1600 x 1200 pixels.
QV_TEST_MAIN_WITH_ENV(TestDistancePageTexts, "QT_SCALE_FACTOR", "0.5")

#include "tst_distancepagetexts.moc"
