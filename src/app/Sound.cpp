// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "Paths.h"
#include "WavePlayer.h"

bool SoundOn = false;
std::function<void(int)> SoundEffectHook;

void PlayWave(int n) {
    if (SoundEffectHook) {
        SoundEffectHook(n);
        return;
    }
    if (!SoundOn || !QCoreApplication::instance())
        return;
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    const QString file = ProgramPath(QStringLiteral("\\WAV\\%1.wav").arg(n));
    if (!QFileInfo(file).isFile())
        return;
    // One player for all effects: a new sound replaces the one still playing.
    if (PlayPcmWave(file))
        return;
    // A WAV file of another kind (a theme of other makers' may bring one): Qt's own player.
    static QPointer<QSoundEffect> effect;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
}
