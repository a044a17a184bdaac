// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace SafeWriteFaults {
std::function<long(int, const char *, unsigned long)> Write;
std::function<int(const char *, const char *)> Rename;
} // namespace SafeWriteFaults

static long sysWrite(int fd, const char *data, size_t size) {
    if (SafeWriteFaults::Write)
        return SafeWriteFaults::Write(fd, data, size);
    return long(::write(fd, data, size));
}

static int sysRename(const char *from, const char *to) {
    if (SafeWriteFaults::Rename)
        return SafeWriteFaults::Rename(from, to);
    return ::rename(from, to);
}

static QString errnoText(int e) {
    if (e == ENOSPC || e == EDQUOT)
        return QCoreApplication::translate("SafeWrite", "на диске не хватает места");
    return QString::fromLocal8Bit(std::strerror(e));
}

static QString cannotWrite(const QString &fileName, const QString &why) {
    return QCoreApplication::translate("SafeWrite", "Не удается записать файл \"%1\": %2")
        .arg(fileName, why);
}

namespace {

// One file on its way: the real target (links followed), its temporary file, and what it held.
struct Pending {
    QString name;      // as the caller gave it, for messages
    QByteArray target; // the path that is replaced
    QByteArray temp;   // the new contents, written
    QByteArray backup; // a hard link to the old contents, empty when the file was new
    bool renamed = false;
};

void removeTemps(std::vector<Pending> &files) {
    for (Pending &p : files) {
        if (!p.renamed && !p.temp.isEmpty())
            ::unlink(p.temp.constData());
        if (!p.backup.isEmpty())
            ::unlink(p.backup.constData());
    }
}

// Resolves links and checks the target. Returns an error text, empty when it may be written.
QString resolveTarget(const QString &fileName, QByteArray &target) {
    QString path = fileName;
    // Follow links by hand so that a link to a missing file writes that file.
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo fi(path);
        if (!fi.isSymLink())
            break;
        QString next = fi.symLinkTarget();
        if (next.isEmpty())
            break;
        path = next;
    }
    target = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(target.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return cannotWrite(fileName, QCoreApplication::translate(
                                             "SafeWrite", "слишком длинная цепочка ссылок"));
        if (!S_ISREG(st.st_mode))
            return QCoreApplication::translate(
                       "SafeWrite", "Файл \"%1\" не записан: на его месте не обычный файл "
                                    "(устройство, канал, папка или сокет).")
                .arg(fileName);
    } else if (errno != ENOENT) {
        return cannotWrite(fileName, errnoText(errno));
    }
    return {};
}

QString writeTemp(Pending &p, const QByteArray &bytes) {
    QByteArray templ = p.target + ".tmpXXXXXX";
    const int fd = ::mkstemp(templ.data());
    if (fd < 0)
        return cannotWrite(p.name, errnoText(errno));
    p.temp = templ;
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    struct stat st = {};
    if (::stat(p.target.constData(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const long n = sysWrite(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing while the disk is otherwise fine means it is full.
            const int e = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return cannotWrite(p.name, errnoText(e));
        }
        data += n;
        left -= n;
    }
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        return cannotWrite(p.name, errnoText(e));
    }
    if (::close(fd) != 0)
        return cannotWrite(p.name, errnoText(errno));
    return {};
}

} // namespace

QString WriteFilesTogether(const QList<std::pair<QString, QByteArray>> &list) {
    std::vector<Pending> files;
    for (const auto &[name, bytes] : list) {
        Pending p;
        p.name = name;
        if (QString e = resolveTarget(name, p.target); !e.isEmpty()) {
            removeTemps(files);
            return e;
        }
        files.push_back(p);
        if (QString e = writeTemp(files.back(), bytes); !e.isEmpty()) {
            removeTemps(files);
            return e;
        }
    }
    // The old contents stay reachable until every rename is done.
    if (files.size() > 1)
        for (Pending &p : files) {
            if (::access(p.target.constData(), F_OK) != 0)
                continue;
            QByteArray b = p.target + ".oldXXXXXX";
            const int fd = ::mkstemp(b.data());
            if (fd >= 0) {
                ::close(fd);
                ::unlink(b.constData());
            }
            if (fd < 0 || ::link(p.target.constData(), b.constData()) != 0) {
                const int e = errno;
                removeTemps(files);
                return cannotWrite(p.name, errnoText(e));
            }
            p.backup = b;
        }
    for (size_t i = 0; i < files.size(); ++i) {
        Pending &p = files[i];
        if (sysRename(p.temp.constData(), p.target.constData()) == 0) {
            p.renamed = true;
            continue;
        }
        const QString error = cannotWrite(p.name, errnoText(errno));
        // Put back what was already replaced.
        for (size_t j = 0; j < i; ++j) {
            Pending &q = files[j];
            if (q.backup.isEmpty())
                ::unlink(q.target.constData());
            else if (::rename(q.backup.constData(), q.target.constData()) == 0)
                q.backup.clear();
        }
        removeTemps(files);
        return error;
    }
    removeTemps(files);
    return {};
}

QString WriteFileAtomically(const QString &fileName, const QByteArray &bytes) {
    return WriteFilesTogether({{fileName, bytes}});
}
