#pragma once

#include "reach/DictionarySearch.h"
#include "reach/WindowRequests.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace velmora::app {

class DicFrm;

// The one running Velmora: serves the application, search-provider and
// runner objects on the session bus, owns the application's bus name, and
// makes the main window when it is first wanted. Without a session bus, or
// when told to stay off the name, the window works as a program of its own.
class Reception : public QObject {
    Q_OBJECT

public:
    struct Start {
        QString word; // shown once the window is up; empty for none
        bool ownName = true; // false: another process holds the name and never answers
        bool windowLater = false; // started by the bus: no window until one is asked for
    };

    Reception();
    ~Reception() override;

    // Sets up and, unless windowLater, shows the window. Returns an exit
    // status when the program is to end at once: 0 when a Velmora that
    // won the name meanwhile took the request, 1 when the window could not
    // load its dictionary.
    std::optional<int> start(const Start &start);

private:
    bool serveOnBus(bool ownName);
    DicFrm *window();
    const reach::DictionarySearch *search();

    reach::WindowRequests m_requests;
    std::unique_ptr<DicFrm> m_window;
    std::unique_ptr<reach::DictionarySearch> m_search;
    bool m_searchFailed = false;
    bool m_makingWindow = false;
};

} // namespace velmora::app
