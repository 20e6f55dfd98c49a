/*
 * Gathers raise and look-up requests and delivers at most one per event-loop turn through a
 * zero-interval single-shot timer. The latest word and the latest non-empty token win. Nothing is
 * delivered until both handlers are set.
 */
#include "reach/WindowRequests.h"

namespace velmora::reach {

WindowRequests::WindowRequests(QObject *parent)
    : QObject(parent)
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &WindowRequests::deliver);
}

void WindowRequests::setHandlers(Handlers handlers)
{
    m_handlers = std::move(handlers);
    if (m_pending)
        m_turn.start();
}

void WindowRequests::raise(const QString &activationToken)
{
    m_pending = true;
    // An empty token leaves an earlier token in place.
    if (!activationToken.isEmpty())
        m_token = activationToken;
    m_turn.start();
}

void WindowRequests::lookUp(const QString &word, const QString &activationToken)
{
    m_word = word;
    raise(activationToken);
}

void WindowRequests::deliver()
{
    // With no handlers yet, the request stays pending; setHandlers restarts the timer.
    if (!m_pending || !m_handlers.raise || !m_handlers.lookUp)
        return;
    // The word and token are cleared here, so a later bare raise neither reuses this word nor
    // resends this token.
    const QString word = std::exchange(m_word, {});
    const QString token = std::exchange(m_token, {});
    m_pending = false;
    ++m_delivered;
    Q_EMIT requested();
    if (word.isEmpty())
        m_handlers.raise(token);
    else
        m_handlers.lookUp(word, token);
}

} // namespace velmora::reach
