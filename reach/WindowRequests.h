#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace velmora::reach {

// What callers on the bus ask of the window: to come to the front, or to
// show a word. Requests are gathered and handed on once per turn of the
// event loop, the last word winning, so that a burst of a thousand calls
// costs one lookup and nothing queues up.
class WindowRequests : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        // `activationToken` is the desktop's start-up token (XDG activation
        // or X11 startup id), or empty.
        std::function<void(const QString &activationToken)> raise;
        std::function<void(const QString &word, const QString &activationToken)> lookUp;
    };

    explicit WindowRequests(QObject *parent = nullptr);

    // Until handlers are set (the window is not made yet), requests wait.
    void setHandlers(Handlers handlers);

    void raise(const QString &activationToken);
    void lookUp(const QString &word, const QString &activationToken);

    // Delivered requests, for tests and the service's idle clock.
    int delivered() const { return m_delivered; }

Q_SIGNALS:
    // Emitted once per gathered request, before it is handed on.
    void requested();

private:
    void deliver();

    Handlers m_handlers;
    QTimer m_turn;
    bool m_pending = false;
    QString m_word;
    QString m_token;
    int m_delivered = 0;
};

} // namespace velmora::reach
