#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QLockFile;
class QSaveFile;

namespace velmora::agent {

// Replaces a user's file so that a crash or a full disk never leaves it
// half written: a temporary file beside it, synced, renamed over it, and the
// folder synced. Throws Error PathFileAccess, naming the file and the
// system's reason, when that fails; the file is then as it was, unless only
// the final flush of its folder failed, and no temporary file stays.
class DurableFile {
public:
    // Seam for tests: makes the file object a write goes through, so a test
    // can hand in one that fails like a full disk or a read-only folder.
    using SaveFileFactory = std::function<std::unique_ptr<QSaveFile>(const QString &path)>;

    // Creates the folder when missing.
    static void write(const QString &path, const QByteArray &bytes, const SaveFileFactory &factory = {});

    // The error a failed save throws, for callers that fail before writing.
    [[noreturn]] static void fail(const QString &path, const QString &reason);
    // Takes the lock beside `path` that a read, change and replace holds,
    // so that two windows writing at once cannot each drop the other's
    // change. Waits at most a few seconds: a writer holds it for
    // milliseconds, and failing beats freezing the window. Throws like a
    // failed save, naming why: held by another program, or not made because
    // the disk is full or the folder read-only.
    static std::unique_ptr<QLockFile> lock(const QString &path);
};

} // namespace velmora::agent
