#pragma once

#include <QByteArray>
#include <QString>

// The checks and writes behind saving and opening the program's files, with the Linux error
// number (errno) of what went wrong, 0 when nothing did.

// Not a Linux error: the path names a pipe, a device or a socket, which a save must not replace
// or write into. FileErrorNumber and FileErrorText know it.
inline constexpr int kNotRegularFile = -1;

// Whether path can be written as a whole new file: an existing target must be a regular file
// (kNotRegularFile) the user may write and its folder must exist and be writable. A file or folder whose
// permission bits say read-only is refused even for the superuser, as a read-only file is on
// the platform the files come from.
int WriteAccessError(const QString& path);

// Whether path is a file that can be read.
int ReadAccessError(const QString& path);

// Writes all of bytes to the open descriptor and flushes them to the disk.
int WriteAllAndSync(int fd, const QByteArray& bytes);

// The legacy runtime's error number for a Linux error: 53 file not found (a missing file when
// reading), 76 path not found (a missing folder), 70 permission denied (EACCES, EPERM, EROFS,
// ETXTBSY), 61 disk full (ENOSPC, EDQUOT, EFBIG), 57 device I/O error (EIO), 75 path/file access
// error for any other, kNotRegularFile included.
qint32 FileErrorNumber(int err, bool bReading);

// The system's text for a Linux error ("Permission denied"); "Not a regular file" for
// kNotRegularFile.
QString FileErrorText(int err);
