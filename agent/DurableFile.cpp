#include "agent/DurableFile.h"

#include "base/Error.h"
#include "base/ErrorNumbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmora::agent {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// EINVAL: this file system cannot sync this kind of file, so there is
// nothing more that could be done.
bool syncToDisk(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

int syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = syncToDisk(fd) ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

void DurableFile::fail(const QString &path, const QString &reason)
{
    throw Error(ErrorNumber::PathFileAccess,
        QCoreApplication::translate(
            "velmora::agent::DurableFile", "Path/File access error: cannot save \"%1\": %2")
            .arg(QDir::toNativeSeparators(path), reason));
}

std::unique_ptr<QLockFile> DurableFile::lock(const QString &path)
{
    using namespace std::chrono_literals;
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    if (lock->tryLock(10s))
        return lock;
    const QLockFile::LockError lockError = lock->error();
    // QLockFile gives no reason of the system's: the file system tells it.
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (lockError == QLockFile::LockFailedError)
        fail(path,
            QCoreApplication::translate(
                "velmora::agent::DurableFile", "another program kept the file locked"));
    if (disk.isValid() && disk.isReadOnly())
        fail(path, systemReason(EROFS));
    if (disk.isValid() && disk.bytesAvailable() == 0)
        fail(path, systemReason(ENOSPC));
    if (lockError == QLockFile::PermissionError)
        fail(path, systemReason(EACCES));
    fail(path, QCoreApplication::translate("velmora::agent::DurableFile", "its lock file cannot be made"));
}

void DurableFile::write(const QString &path, const QByteArray &bytes, const SaveFileFactory &factory)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        fail(path,
            QCoreApplication::translate("velmora::agent::DurableFile", "the folder \"%1\" cannot be made")
                .arg(QDir::toNativeSeparators(folder)));

    // QSaveFile writes a temporary file beside the target and renames it over
    // the target on commit; its own sync ignores errors, so sync here first.
    // Its destructor removes the temporary file of a write that failed.
    const std::unique_ptr<QSaveFile> file = factory ? factory(path) : std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        fail(path, file->errorString());
    if (file->write(bytes) != bytes.size() || !file->flush())
        fail(path, file->errorString());
    if (!syncToDisk(file->handle()))
        fail(path, systemReason(errno));
    if (!file->commit())
        fail(path, file->errorString());

    // The rename itself is durable only once the folder holding the file is.
    if (const int error = syncFolder(QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath()))
        fail(path, systemReason(error));
}

} // namespace velmora::agent
