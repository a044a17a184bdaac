#include "SafeRead.h"

#include <cerrno>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QFileInfo>

static QString notRegular(const QString &fileName) {
    return QCoreApplication::translate(
               "SafeRead",
               "\"%1\" - не обычный файл (устройство, канал или папка), он не читается.")
        .arg(fileName);
}

QString OpenForReading(QFile &f, const QString &fileName, bool *missing) {
    if (missing)
        *missing = false;
#ifdef Q_OS_UNIX
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer for ever. The type is
    // checked on the open descriptor, so the file cannot be swapped in between.
    const QByteArray name = QFile::encodeName(fileName);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT && missing)
            *missing = true;
        return QCoreApplication::translate("SafeRead", "Не удается открыть файл \"%1\": %2")
            .arg(fileName, QString::fromLocal8Bit(std::strerror(e)));
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular(fileName);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QCoreApplication::translate("SafeRead", "Не удается открыть файл \"%1\": %2")
            .arg(fileName, f.errorString());
    }
    return {};
#else
    const QFileInfo fi(fileName);
    if (!fi.exists()) {
        if (missing)
            *missing = true;
        return QCoreApplication::translate("SafeRead", "Файл \"%1\" не найден.").arg(fileName);
    }
    if (!fi.isFile())
        return notRegular(fileName);
    f.setFileName(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("SafeRead", "Не удается открыть файл \"%1\": %2")
            .arg(fileName, f.errorString());
    return {};
#endif
}

qint64 ReadFull(QIODevice &dev, char *data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 r = dev.read(data + done, size - done);
        if (r < 0)
            return -1;
        if (r == 0) {
            // QFile reports a failed read through error() when some bytes came before it.
            if (auto *fd = qobject_cast<QFileDevice *>(&dev);
                fd && fd->error() != QFileDevice::NoError)
                return -1;
            break;
        }
        done += r;
    }
    return done;
}

static QString tooBig(const QString &fileName, qint64 limit) {
    return QCoreApplication::translate("SafeRead", "Файл \"%1\" больше %2 МБ, он не читается.")
        .arg(fileName, QString::number(limit >> 20));
}

QString ReadAllLimited(QIODevice &dev, const QString &fileName, qint64 limit, QByteArray &out) {
    out.clear();
    if (!dev.isSequential() && dev.size() - dev.pos() > limit)
        return tooBig(fileName, limit);
    try {
        constexpr qint64 Chunk = 64 * 1024;
        for (;;) {
            const qint64 at = out.size();
            const qint64 want = std::min(Chunk, limit + 1 - at);
            out.resize(at + want);
            const qint64 r = ReadFull(dev, out.data() + at, want);
            if (r < 0) {
                out.clear();
                return QCoreApplication::translate("SafeRead", "Ошибка чтения файла \"%1\": %2")
                    .arg(fileName, dev.errorString());
            }
            out.resize(at + r);
            if (out.size() > limit) {
                out.clear();
                return tooBig(fileName, limit);
            }
            if (r < want)
                return {};
        }
    } catch (const std::bad_alloc &) {
        out.clear();
        return QCoreApplication::translate("SafeRead",
                                           "Недостаточно памяти для чтения файла \"%1\".")
            .arg(fileName);
    }
}

QString ReadWholeFile(const QString &fileName, qint64 limit, QByteArray &out, bool *missing) {
    out.clear();
    bool gone = false;
    QFile f;
    QString error = OpenForReading(f, fileName, &gone);
    if (missing)
        *missing = gone;
    if (gone)
        return {};
    if (error.isEmpty())
        error = ReadAllLimited(f, fileName, limit, out);
    return error;
}
