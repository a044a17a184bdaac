// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound effects: files 0..10 of the program folder's WAV folder, played for the board and
// the window; never waits, never fails.

#include <functional>

// "Звуки": the effects are played.
extern bool SoundOn;
void PlayWave(int n);
// Tests replace the player to observe which sounds are asked for (null restores the real one).
extern std::function<void(int)> SoundEffectHook;
