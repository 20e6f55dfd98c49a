/*
 * Asks a running Velmora on the session bus to take the word, and turns the answer into an exit
 * status for the caller or into notes in `start` that the window part acts on. When nullopt comes
 * back, the caller goes on to start its own window.
 */
#include "app/WindowStart.h"

#include "app/CommandLine.h"
#include "reach/BusNames.h"
#include "reach/InstanceClient.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace BusNames = velmora::reach::BusNames;
namespace InstanceClient = velmora::reach::InstanceClient;

namespace velmora::app {

std::optional<int> askRunningVelmora(WindowStart &start)
{
    using InstanceClient::Outcome;
    const auto sent = InstanceClient::send(start.word, BusNames::CallTimeoutMs);
    switch (sent.outcome) {
    case Outcome::Delivered:
        return 0;
    case Outcome::Refused:
        std::fprintf(stderr, "velmora: %s\n", qPrintable(sent.message));
        return CommandLine::Usage;
    case Outcome::NoBus:
        start.busWarning
            = u"no session bus (%1): this window will not answer a second velmora"_s.arg(sent.message);
        break;
    case Outcome::NoAnswer:
        start.busWarning = u"%1 on the session bus does not answer (%2): starting a window of its own"_s.arg(
            BusNames::service(), sent.message);
        // The name's holder never answers, so this process does not try to claim that bus name for
        // itself.
        start.ownName = false;
        break;
    // No other instance: nothing to note, and ownName stays true so this process may hold the
    // name.
    case Outcome::NoInstance:
        break;
    }
    return std::nullopt;
}

} // namespace velmora::app
