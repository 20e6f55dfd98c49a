#include "agent/SettingsStore.h"

#include "agent/DurableFile.h"
#include "agent/SettingsDocument.h"
#include "base/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmora::agent {

namespace {

// Far more than the program's few values need: anything larger is not a
// settings file, and reading it whole on every read would be a waste.
constexpr qint64 MaxFileSize = 1 << 20;

} // namespace

SettingsStore::SettingsStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString SettingsStore::defaultFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Qt passes a relative XDG_CONFIG_HOME through, which would make the file
    // depend on the folder Velmora was started from; XDG says to ignore it.
    if (QDir::isRelativePath(folder))
        folder = QDir::homePath() + u"/.config"_s;
    return folder + u"/velmora/settings.ini"_s;
}

QString SettingsStore::read(
    const QString &application, const QString &section, const QString &key, const QString &defaultValue) const
{
    const RegularFile file = RegularFile::read(m_filePath, MaxFileSize);
    if (file.status != RegularFile::Status::Read)
        return defaultValue;
    return SettingsDocument(file.bytes).value(application, section, key).value_or(defaultValue);
}

void SettingsStore::write(
    const QString &application, const QString &section, const QString &key, const QString &value)
{
    write(application, section, KeyValues { { key, value } });
}

void SettingsStore::write(const QString &application, const QString &section, const KeyValues &values)
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        DurableFile::fail(
            m_filePath, u"the folder \"%1\" cannot be made"_s.arg(QDir::toNativeSeparators(folder)));

    // Read, change and replace under one lock, so that two windows writing
    // at once cannot each replace the file with a copy that lacks the
    // other's value. Readers need no lock: they see the old or the new file.
    const auto lock = DurableFile::lock(m_filePath);

    // Replacing a file we cannot read would lose whatever it holds.
    const RegularFile old = RegularFile::read(m_filePath, MaxFileSize);
    if (old.status != RegularFile::Status::Read && old.status != RegularFile::Status::Missing)
        DurableFile::fail(m_filePath, old.reason);
    SettingsDocument document(old.bytes);
    for (const auto &[key, value] : values)
        document.setValue(application, section, key, value);
    const QByteArray after = document.toByteArray();
    if (after == old.bytes && old.status == RegularFile::Status::Read)
        return;

    DurableFile::write(m_filePath, after, m_saveFile);
}

} // namespace velmora::agent
