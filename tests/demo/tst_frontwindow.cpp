// Which window the demo operator takes to be in front: the modal dialog on
// top, else the dialog shown or brought to the front last that still shows,
// else the main window. The toolkit's prompts and the wait box ask nothing
// of the SMR, so the operator reads past them; a window that is no dialog
// is none of its business.
#include "app/procedurefactory.h"
#include "common/progresswait.h"
#include "core/waitdlg.h"
#include "demo/pageoperator.h"
#include "tests/app/mainwindowfixture.h"

#include <QMessageBox>
#include <QVector>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

// Shown on the screen: the toolkit has exposed its window.
bool exposed(QWidget *w)
{
    return progress::waitFor([w] { return w->windowHandle() && w->windowHandle()->isExposed(); },
                             progress::kStallMs);
}

// The windows of a case: the main window, two wizards, the home manager
// (which only reads the tracker and sets it up), a message box and the
// main window's wait box, and a window that is no dialog.
enum Window { Main, Birdbath, SmrCheck, HomeManager, Box, Wait, Plain, kWindows };
enum Action { Show, ShowModal, Hide, Activate };

struct Step {
    Window window;
    Action action;
};

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(QVector<Step>)

class TestFrontWindow : public QObject, public mwtest::WindowRig {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowInFront_data();
    void windowInFront();

private:
    QWidget *made(Window w);
    void act(const Step &step);

    std::unique_ptr<demo::PageOperator> m_operator;
    std::unique_ptr<QWidget> m_windows[kWindows];
};

void TestFrontWindow::initTestCase()
{
    openRig();
    window->show();
    QVERIFY(exposed(window));
    // The program's operator, whatever the tracker wishes.
    m_operator = std::make_unique<demo::PageOperator>(window, window->device);
}

void TestFrontWindow::cleanupTestCase()
{
    m_operator.reset();
    closeAll();
}

// Each case starts from the main window alone, active.
void TestFrontWindow::cleanup()
{
    for (auto &w : m_windows)
        w.reset();
    window->waitDlg->hide();
    window->activateWindow();
    QVERIFY(progress::waitFor([&] { return QApplication::activeWindow() == window; }, progress::kStallMs));
}

QWidget *TestFrontWindow::made(Window w)
{
    std::unique_ptr<QWidget> &slot = m_windows[w];
    if (w == Main)
        return window;
    if (w == Wait)
        return window->waitDlg;
    if (!slot) {
        switch (w) {
        case Birdbath:
            slot.reset(window->procedureFactory().create(ProcedureFactory::Birdbath, window, nullptr));
            break;
        case SmrCheck:
            slot.reset(window->procedureFactory().create(ProcedureFactory::SmrCheck, window, nullptr));
            break;
        case HomeManager:
            slot.reset(window->procedureFactory().create(ProcedureFactory::HomeManager, window, nullptr));
            break;
        case Box:
            slot = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Quenvalis-4"),
                                                 QStringLiteral("A message."), QMessageBox::Ok, window);
            break;
        default:
            slot = std::make_unique<QWidget>();
            break;
        }
    }
    return slot.get();
}

// As the user sees it happen: a window shown, shown modal, hidden, or
// clicked to the front; each once the toolkit has made it so.
void TestFrontWindow::act(const Step &step)
{
    QWidget *w = made(step.window);
    QVERIFY(w);
    switch (step.action) {
    case ShowModal:
        w->setWindowModality(Qt::ApplicationModal);
        Q_FALLTHROUGH();
    case Show:
        w->show();
        QVERIFY(exposed(w));
        break;
    case Hide:
        w->hide();
        break;
    case Activate:
        w->activateWindow();
        QVERIFY(progress::waitFor([&] { return QApplication::activeWindow() == w; }, progress::kStallMs));
        break;
    }
}

void TestFrontWindow::windowInFront_data()
{
    QTest::addColumn<QVector<Step>>("steps");
    QTest::addColumn<Window>("front");
    QTest::newRow("the main window alone") << QVector<Step>{} << Main;
    QTest::newRow("a wizard") << QVector<Step>{{Birdbath, Show}} << Birdbath;
    QTest::newRow("a wizard hidden again") << QVector<Step>{{Birdbath, Show}, {Birdbath, Hide}} << Main;
    QTest::newRow("a window that only reads the tracker")
        << QVector<Step>{{HomeManager, Show}} << HomeManager;
    QTest::newRow("a window that only reads, over a wizard")
        << QVector<Step>{{Birdbath, Show}, {HomeManager, Show}} << HomeManager;
    QTest::newRow("a modal window that only reads") << QVector<Step>{{HomeManager, ShowModal}} << HomeManager;
    QTest::newRow("two wizards: the one shown last")
        << QVector<Step>{{Birdbath, Show}, {SmrCheck, Show}} << SmrCheck;
    QTest::newRow("two wizards: the first clicked to the front")
        << QVector<Step>{{Birdbath, Show}, {SmrCheck, Show}, {Birdbath, Activate}} << Birdbath;
    QTest::newRow("two wizards: the one shown last hidden")
        << QVector<Step>{{Birdbath, Show}, {SmrCheck, Show}, {SmrCheck, Hide}} << Birdbath;
    QTest::newRow("a modal wizard, a window shown after it")
        << QVector<Step>{{SmrCheck, ShowModal}, {HomeManager, Show}} << SmrCheck;
    QTest::newRow("a modal wizard over a wizard")
        << QVector<Step>{{Birdbath, Show}, {SmrCheck, ShowModal}} << SmrCheck;
    QTest::newRow("a modal wizard over a wizard clicked to the front")
        << QVector<Step>{{Birdbath, Show}, {SmrCheck, ShowModal}, {Birdbath, Activate}} << SmrCheck;
    QTest::newRow("a message box over a modal wizard")
        << QVector<Step>{{SmrCheck, ShowModal}, {Box, ShowModal}} << SmrCheck;
    QTest::newRow("a message box over a wizard") << QVector<Step>{{Birdbath, Show}, {Box, Show}} << Birdbath;
    QTest::newRow("a message box, a modal wizard over it, a wizard under both")
        << QVector<Step>{{SmrCheck, Show}, {Box, Show}, {Birdbath, ShowModal}} << Birdbath;
    QTest::newRow("the wait box over a wizard") << QVector<Step>{{Birdbath, Show}, {Wait, Show}} << Birdbath;
    QTest::newRow("a message box alone") << QVector<Step>{{Box, ShowModal}} << Main;
    QTest::newRow("a window that is no dialog") << QVector<Step>{{Plain, Show}} << Main;
    QTest::newRow("a window that is no dialog, over a wizard")
        << QVector<Step>{{Birdbath, Show}, {Plain, Show}} << Birdbath;
}

void TestFrontWindow::windowInFront()
{
    QFETCH(QVector<Step>, steps);
    QFETCH(Window, front);
    for (const Step &step : steps) {
        act(step);
        if (QTest::currentTestFailed())
            return;
    }
    QWidget *shown = m_operator->frontWindow();
    QVERIFY2(shown == made(front), shown ? shown->metaObject()->className() : "none");
}

QTEST_MAIN(TestFrontWindow)
#include "tst_frontwindow.moc"
