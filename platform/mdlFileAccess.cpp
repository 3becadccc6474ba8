/*
 * Judges beforehand whether a path can be read or written, and writes bytes through a descriptor
 * the caller has opened. These functions return an errno value, or 0 for success; the write check
 * can also return kNotRegularFile. That number then goes to FileErrorNumber for the legacy code or
 * to FileErrorText for readable words. No state is kept between calls.
 */
#include "mdlFileAccess.h"

#include "CError.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool InOurGroups(gid_t gid) {
    if (gid == getegid())
        return true;
    const int n = getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    const int got = getgroups(n, groups.data());
    // When the second getgroups fails, got is -1 and the loop does not run, so the answer is no.
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<size_t>(i)] == gid)
            return true;
    }
    return false;
}

// The permission bits that apply to us, without the superuser's exemption.
bool BitsAllowWrite(const struct stat& st) {
    // The first class that matches decides alone: with mode 0464 the owner is refused although the
    // group may write.
    if (st.st_uid == geteuid())
        return (st.st_mode & S_IWUSR) != 0;
    if (InOurGroups(st.st_gid))
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

} // namespace

int WriteAccessError(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return kNotRegularFile;
        if (!BitsAllowWrite(st))
            return EACCES;
        // Catches what the mode bits do not show, such as a file system mounted read-only (EROFS).
        if (::access(native.constData(), W_OK) != 0)
            return errno;
    } else if (errno != ENOENT) {
        // ENOENT goes on to the folder checks, since a missing target can still be created.
        return errno;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(folder.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (!BitsAllowWrite(st))
        return EACCES;
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    return 0;
}

int ReadAccessError(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (::access(native.constData(), R_OK) != 0)
        return errno;
    return 0;
}

int WriteAllAndSync(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            // Interrupted before any byte was taken, so data and left still hold.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write may take fewer bytes than offered: after 4 of 10, the next pass offers the other
        // 6.
        data += n;
        left -= n;
    }
    // EINVAL and EROFS mean the descriptor's target does not support syncing, not that data was
    // lost.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

qint32 FileErrorNumber(int err, bool bReading) {
    switch (err) {
    case ENOENT:
        return bReading ? ErrNum::FileNotFound : ErrNum::PathNotFound;
    case ENOTDIR:
        return ErrNum::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return ErrNum::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrNum::DiskFull;
    case EIO:
        return ErrNum::DeviceIOError;
    default:
        return ErrNum::PathFileAccessError;
    }
}

QString FileErrorText(int err) {
    if (err == kNotRegularFile)
        return QStringLiteral("Not a regular file");
    return QString::fromLocal8Bit(std::strerror(err));
}
