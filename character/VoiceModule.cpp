/*
 * Loads the voice engine from a plugin library on first use, and keeps it for the rest of the run.
 */
#include "character/VoiceModule.h"

#include "character/Logging.h"
#include "character/VoiceEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

using namespace Qt::StringLiterals;

namespace velmora::character {

VoiceModule::VoiceModule(QString path)
    : m_path(std::move(path))
{
}

// The loader goes, the library stays: QPluginLoader unloads only when told.
VoiceModule::~VoiceModule() = default;

VoiceEngine *VoiceModule::engine()
{
    // call_once makes concurrent first calls load the plugin only once. A missing module or a
    // non-engine plugin logs a warning once, and every call then returns null.
    std::call_once(m_loaded, [this] {
        m_loader = std::make_unique<QPluginLoader>(m_path);
        QObject *instance = m_loader->instance();
        m_engine = qobject_cast<VoiceEngine *>(instance);
        if (!m_engine)
            qCWarning(lcCharacter, "characters will not speak: %s",
                qUtf8Printable(
                    instance ? u"%1 is not a voice module"_s.arg(m_path) : m_loader->errorString()));
    });
    return m_engine;
}

QString VoiceModule::defaultPath()
{
    // The module path is built relative to the executable's folder, so the program finds it
    // wherever it is installed.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/"_s
        + QStringLiteral(VELMORA_VOICE_MODULE_DIR) + u"/velmora-voice"_s);
}

VoiceModule &VoiceModule::shared()
{
    // A function-local static is built on first call, once for the process.
    static VoiceModule module;
    return module;
}

} // namespace velmora::character
