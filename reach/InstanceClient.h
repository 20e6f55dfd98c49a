#pragma once

#include <QString>
#include <QVariantMap>

namespace velmora::reach::InstanceClient {

enum class Outcome {
    Delivered, // the running Velmora took it
    NoInstance, // none runs: this one is to start the window
    NoBus, // no session bus to ask on
    NoAnswer, // the name is taken but its owner did not answer as Velmora does
    Refused, // the running Velmora refused the word (it says why)
};

struct Result {
    Outcome outcome;
    QString message; // the bus's error, for the one line on stderr
};

// The start-up token this process was given by the desktop, as platform
// data for the running instance: XDG_ACTIVATION_TOKEN, DESKTOP_STARTUP_ID.
QVariantMap platformData();

// Asks a running Velmora on the session bus to come to the front (empty
// `word`) or to show `word`. Never starts one through the bus, and waits at
// most `timeoutMs`. Needs a QCoreApplication.
Result send(const QString &word, int timeoutMs);

} // namespace velmora::reach::InstanceClient
