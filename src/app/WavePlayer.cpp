// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavePlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>

namespace {

struct TPcm {
    QAudioFormat format;
    QByteArray samples;
};

quint32 le(const QByteArray &b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes; i-- > 0;)
        v = v << 8 | uchar(b[at + i]);
    return v;
}

// The "fmt " and "data" chunks of a RIFF WAVE file; a data chunk said to be longer than the
// file is taken as far as it goes.
bool ReadPcm(const QString &fileName, TPcm &pcm) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 32 * 1024 * 1024)
        return false;
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return false;
    int channels = 0, bits = 0, rate = 0;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const qsizetype len = le(b, at + 4, 4);
        const QByteArray id = b.mid(at, 4);
        if (id == "fmt ") {
            if (len < 16 || at + 8 + 16 > b.size() || le(b, at + 8, 2) != 1) // plain PCM only
                return false;
            channels = int(le(b, at + 10, 2));
            rate = int(le(b, at + 12, 4));
            bits = int(le(b, at + 22, 2));
        } else if (id == "data") {
            if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 4000 ||
                rate > 192000)
                return false;
            const int frame = channels * bits / 8;
            qsizetype n = std::min<qsizetype>(len, b.size() - at - 8);
            n -= n % frame;
            if (n <= 0)
                return false;
            pcm.samples = b.mid(at + 8, n);
            pcm.format.setSampleRate(rate);
            pcm.format.setChannelCount(channels);
            pcm.format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
            return true;
        }
        if (len > b.size() - at - 8)
            return false;
        at += 8 + len + (len & 1);
    }
    return false;
}

class TWaveOut : public QObject {
  public:
    using QObject::QObject;

    void play(TPcm &&pcm) {
        stop();
        // A quarter of a second of silence after the sound: what the output still holds when
        // the samples run out and the stream is closed is only that.
        const int frame = pcm.format.bytesPerFrame();
        const char silence = pcm.format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : 0;
        pcm.samples.append(QByteArray(pcm.format.sampleRate() / 4 * frame, silence));
        FBuffer.close();
        FBuffer.setData(pcm.samples);
        FBuffer.open(QIODevice::ReadOnly);
        FSink = new QAudioSink(QMediaDevices::defaultAudioOutput(), pcm.format, this);
        QAudioSink *sink = FSink;
        connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State s) {
            // Idle also means the output ran dry for a moment under load: only the end of the
            // samples closes the stream.
            if (s == QAudio::IdleState && sink == FSink && FBuffer.atEnd())
                stop();
        });
        sink->start(&FBuffer);
    }

    void stop() {
        if (!FSink)
            return;
        QAudioSink *sink = FSink;
        FSink = nullptr;
        sink->stop();
        sink->deleteLater();
    }

  private:
    QBuffer FBuffer;
    QAudioSink *FSink = nullptr;
};

} // namespace

bool PlayPcmWave(const QString &fileName) {
    TPcm pcm;
    if (!QCoreApplication::instance() || !ReadPcm(fileName, pcm))
        return false;
    static QPointer<TWaveOut> out;
    if (!out)
        out = new TWaveOut(QCoreApplication::instance());
    out->play(std::move(pcm));
    return true;
}
