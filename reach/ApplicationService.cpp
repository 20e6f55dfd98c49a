/*
 * Serves org.freedesktop.Application calls from the session bus. Each slot checks its arguments
 * and turns a failure into an InvalidArgs reply through refuse. An accepted request goes to
 * WindowRequests together with the caller's start-up token. Open and ActivateAction both end in
 * lookUp, which runs the text through OutsideWord::check before any word reaches the window.
 */
#include "reach/ApplicationService.h"

#include "reach/OutsideWord.h"
#include "reach/WindowRequests.h"

#include <QDBusError>
#include <QDBusVariant>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace velmora::reach {

ApplicationService::ApplicationService(WindowRequests &requests, QObject *parent)
    : QObject(parent)
    , m_requests(requests)
{
}

QString ApplicationService::activationToken(const QVariantMap &platformData)
{
    // Keys are tried in order, so a usable activation-token wins over desktop-startup-id; an
    // unusable one falls through to the next key.
    for (const QString &key : { u"activation-token"_s, u"desktop-startup-id"_s }) {
        const QVariant value = platformData.value(key);
        // A token is short printable text; anything else is not passed on.
        if (value.typeId() == QMetaType::QString) {
            const QString token = value.toString();
            // Only characters from '!' to '~' are allowed, so a space, a control character or any
            // non-ASCII character rejects the token.
            if (!token.isEmpty() && token.size() <= 256
                && std::all_of(token.cbegin(), token.cend(),
                    [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; }))
                return token;
        }
    }
    return {};
}

void ApplicationService::refuse(const QString &why)
{
    // A direct C++ call has no bus message to answer, so there the refusal is dropped without a
    // reply.
    if (calledFromDBus())
        sendErrorReply(QDBusError::InvalidArgs, why);
}

void ApplicationService::lookUp(const QString &text, const QVariantMap &platformData)
{
    const OutsideWord::Checked checked = OutsideWord::check(text);
    // An empty checked word means refusal; refuse returns void, so it can be the return of this
    // void method.
    if (checked.word.isEmpty())
        return refuse(checked.refusal);
    m_requests.lookUp(checked.word, activationToken(platformData));
}

void ApplicationService::Activate(const QVariantMap &platformData)
{
    m_requests.raise(activationToken(platformData));
}

void ApplicationService::Open(const QStringList &uris, const QVariantMap &platformData)
{
    if (uris.size() != 1)
        return refuse(u"Open takes one word"_s);
    // A word, or a "velmora:" link naming one.
    QString text = uris.constFirst();
    // "velmora:water%20lily" becomes "water lily"; sliced(8) drops the eight characters of
    // "velmora:".
    if (text.startsWith(u"velmora:"))
        text = QUrl::fromPercentEncoding(text.sliced(8).toUtf8());
    lookUp(text, platformData);
}

void ApplicationService::ActivateAction(
    const QString &actionName, const QVariantList &parameter, const QVariantMap &platformData)
{
    if (actionName != u"lookup")
        return refuse(u"no action \"%1\"; the one action is \"lookup\""_s.arg(actionName.left(40)));
    // The word arrives as a variant holding a string.
    QVariant word = parameter.size() == 1 ? parameter.constFirst() : QVariant();
    // A bus argument of type v arrives wrapped in QDBusVariant; unwrapping exposes the value
    // inside, and a value that is not wrapped is left as it is.
    if (word.canConvert<QDBusVariant>() && word.userType() == qMetaTypeId<QDBusVariant>())
        word = word.value<QDBusVariant>().variant();
    // No parameter, two or more parameters, or a wrapped value that is not a string all get this
    // refusal.
    if (word.typeId() != QMetaType::QString)
        return refuse(u"lookup takes one string"_s);
    lookUp(word.toString(), platformData);
}

} // namespace velmora::reach
