/*
 * Serves the bus objects and makes the main window lazily, holding back window requests that
 * arrive while it is being made. The constructor gives the request queue raise and look-up
 * handlers that ask window() for the form and, while it is still being made, retry every HoldMs.
 * start registers the bus objects, may hand the word to an instance that won the name, then makes
 * the window unless windowLater.
 */
#include "app/Reception.h"

#include "app/DicFrm.h"
#include "app/Logging.h"
#include "base/DataFolder.h"
#include "base/Error.h"
#include "reach/ApplicationService.h"
#include "reach/BusNames.h"
#include "reach/DictionarySearch.h"
#include "reach/InstanceClient.h"
#include "reach/KRunnerRunner.h"
#include "reach/SearchProvider.h"
#include "windows/QtMessageSink.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QScopedValueRollback>
#include <QTimer>

namespace BusNames = velmora::reach::BusNames;
namespace InstanceClient = velmora::reach::InstanceClient;
using velmora::reach::ApplicationService;
using velmora::reach::DictionarySearch;
using velmora::reach::KRunnerRunner;
using velmora::reach::SearchProvider;
using velmora::windows::QtMessageSink;

namespace velmora::app {

namespace {

// How often a request held back while the window is being made asks again.
constexpr int HoldMs = 250;

} // namespace

Reception::Reception()
{
    m_requests.setHandlers({
        [this](const QString &token) {
            // window() makes the form if needed; null means either it is mid-making, and the raise
            // is retried, or it failed to load, and the request is dropped.
            if (DicFrm *form = window())
                form->bringToFront(token);
            else if (m_makingWindow)
                QTimer::singleShot(HoldMs, this, [this, token] { m_requests.raise(token); });
        },
        [this](const QString &word, const QString &token) {
            if (DicFrm *form = window()) {
                form->showWord(word);
                form->bringToFront(token);
            } else if (m_makingWindow) {
                QTimer::singleShot(HoldMs, this, [this, word, token] { m_requests.lookUp(word, token); });
            }
        },
    });
}

Reception::~Reception() = default;

std::optional<int> Reception::start(const Start &start)
{
    // False means another process holds the name; if it accepts the word this one ends with 0,
    // otherwise it goes on to open its own window.
    if (!serveOnBus(start.ownName)) {
        // Another Velmora took the name between our question and now.
        const auto forwarded = InstanceClient::send(start.word, BusNames::CallTimeoutMs);
        if (forwarded.outcome == InstanceClient::Outcome::Delivered)
            return 0;
    }
    if (start.windowLater)
        return std::nullopt;
    // A load failure has already shown its message and asked the event loop to end; 1 ends the
    // program at once.
    if (!window())
        return 1;
    if (!start.word.isEmpty())
        m_window->showWord(start.word);
    return std::nullopt;
}

bool Reception::serveOnBus(bool ownName)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is served, and the caller treats that as holding the name.
    if (!bus.isConnected())
        return true;
    SearchProvider::registerTypes();
    KRunnerRunner::registerTypes();
    const auto searchOf = [this] { return search(); };
    // The objects are in place before the name is: a caller that finds the
    // name finds them too.
    bus.registerObject(BusNames::applicationPath(), new ApplicationService(m_requests, this),
        QDBusConnection::ExportAllSlots);
    bus.registerObject(BusNames::searchProviderPath(), new SearchProvider(searchOf, m_requests, this),
        QDBusConnection::ExportAllSlots);
    bus.registerObject(BusNames::runnerPath(), new KRunnerRunner(searchOf, m_requests, this),
        QDBusConnection::ExportAllSlots);
    if (!ownName)
        return true;
    // With DontQueueService the reply says at once whether the name was taken, rather than
    // queueing for it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = bus.interface()->registerService(BusNames::service(), QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        qCWarning(app::lcApp, "could not take the name %s on the session bus: %s",
            qUtf8Printable(BusNames::service()), qUtf8Printable(reply.error().message()));
        // An error reply counts as holding the name, so the window still opens.
        return true;
    }
    return reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

DicFrm *Reception::window()
{
    if (m_window)
        return m_window.get();
    // The first run's character chooser is open, modal, inside the window's
    // making: the handlers hold their request until the window is made.
    if (m_makingWindow)
        return nullptr;
    // The flag falls back to false on every way out of this function, the load failure included.
    const QScopedValueRollback making(m_makingWindow, true);
    auto form = std::make_unique<DicFrm>();
    try {
        form->Form_Load();
    } catch (const Error &error) {
        // Nothing is shown yet: report why and end.
        QtMessageSink().show(error.description());
        QCoreApplication::exit(1);
        return nullptr;
    }
    form->show();
    form->showWindowIcon(QStringLiteral(VELMORA_APP_ID));
    m_window = std::move(form);
    return m_window.get();
}

const DictionarySearch *Reception::search()
{
    // Built on first use; after one failure every later call returns null without trying again,
    // and the desktop's search finds nothing.
    if (!m_search && !m_searchFailed) {
        try {
            m_search = std::make_unique<DictionarySearch>(dataFolders().data);
        } catch (const Error &error) {
            m_searchFailed = true;
            qCWarning(
                app::lcApp, "%s: the desktop's search finds nothing", qUtf8Printable(error.description()));
        }
    }
    return m_search.get();
}

} // namespace velmora::app
