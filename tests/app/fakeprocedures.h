// A procedure factory for main window tests: records every dialog it makes
// and the main window's state while each modal one runs. Modal dialogs return
// at once; the ADM verification wizard is a two-page wizard, so a restart
// shows.
#pragma once

#include "app/mainwindow.h"
#include "app/procedurefactory.h"
#include "mainwindowfixture.h"

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QWizard>
#include <QWizardPage>
#include <functional>
#include <map>

Q_DECLARE_METATYPE(ProcedureFactory::Procedure)

namespace mwtest {

// The main window as a modal dialog finds it.
struct RunState {
    bool procedureRunning = false;
    bool trayEnabled = false;
    bool polling = false;
    int dataCollectionKind = -1;
};

class FakeFactory;

class FakeDialog : public QDialog {
public:
    FakeDialog(QWidget *parent, FakeFactory &factory, ProcedureFactory::Procedure kind)
        : QDialog(parent), m_factory(factory), m_kind(kind)
    {
    }
    int exec() override;

private:
    FakeFactory &m_factory;
    ProcedureFactory::Procedure m_kind;
};

class FakeFactory : public ProcedureFactory {
public:
    QWidget *create(Procedure kind, QWidget *parent, DataSampler *sampler) override
    {
        created << kind;
        parents << parent;
        samplers << sampler;
        QWidget *made = nullptr;
        if (kind == AdmVerify) {
            auto *wizard = new QWizard(parent);
            wizard->addPage(new QWizardPage);
            wizard->addPage(new QWizardPage);
            made = wizard;
        } else {
            made = new FakeDialog(parent, *this, kind);
        }
        alive << QPointer<QWidget>(made);
        return made;
    }

    // Dialogs made and not destroyed yet.
    int aliveCount() const
    {
        int n = 0;
        for (const auto &p : alive)
            n += p ? 1 : 0;
        return n;
    }

    QList<Procedure> created;
    QList<QWidget *> parents;
    QList<DataSampler *> samplers;
    QList<QPointer<QWidget>> alive;
    QList<Procedure> executed;
    std::map<Procedure, RunState> during;
    std::map<Procedure, std::function<void(QDialog &)>> onRun;
};

inline int FakeDialog::exec()
{
    m_factory.executed << m_kind;
    if (auto *window = qobject_cast<MainWindow *>(parentWidget())) {
        RunState state;
        state.procedureRunning = window->procedureRunning;
        state.trayEnabled = window->trayMenu && window->trayMenu->isEnabled();
        state.polling = window->isPolling();
        state.dataCollectionKind = window->dataCollectionKind;
        m_factory.during[m_kind] = state;
    }
    if (m_factory.onRun.count(m_kind))
        m_factory.onRun[m_kind](*this);
    return Accepted;
}

// Installs a fake factory in the window; the window owns it.
inline FakeFactory *installFakeFactory(MainWindow &window)
{
    auto owned = std::make_unique<FakeFactory>();
    FakeFactory *factory = owned.get();
    window.setProcedureFactory(std::move(owned));
    return factory;
}

// The window rig with stand-in procedures: start() builds the window over the
// factory, connects it when asked, and clears the journal, the prompts and
// the sounds.
class FakeProceduresRig : public WindowRig {
protected:
    void start(bool connected = false, std::function<void(zemsim::Control &)> configure = {})
    {
        buildWindow(std::move(configure));
        factory = installFakeFactory(*window);
        if (connected)
            QVERIFY(connectAndSettle(*window));
        sim(*window).clearJournal();
        services->prompts().clear();
        // The connect's sounds too: a tick under load may hear its home as a
        // broken beam.
        services->sound().clear();
    }

    FakeFactory *factory = nullptr;
};

} // namespace mwtest
