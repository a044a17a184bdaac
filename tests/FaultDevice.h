// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read-only device over bytes in memory that fails with an I/O error once `failAt` bytes
// have been read, as a disk with a bad sector does: every read from then on fails.

#include <algorithm>
#include <cstring>

#include <QIODevice>

class TFaultDevice : public QIODevice {
  public:
    TFaultDevice(QByteArray bytes, qint64 failAt) : FBytes(std::move(bytes)), FFailAt(failAt) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return FBytes.size(); }

  protected:
    qint64 readData(char *data, qint64 max) override {
        const qint64 at = FAt;
        if (at >= FFailAt) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = std::min({max, FFailAt - at, qint64(FBytes.size()) - at});
        if (n <= 0)
            return 0;
        std::memcpy(data, FBytes.constData() + at, size_t(n));
        FAt += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

  private:
    QByteArray FBytes;
    qint64 FFailAt;
    qint64 FAt = 0;
};
