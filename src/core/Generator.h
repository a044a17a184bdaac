// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random puzzles that are pictures: a motif (a cat, a house, a letter...) is drawn from the
// seed, then the fewest of its cells that the lines leave open are changed, at the edges of its
// shapes first, until it is a unique puzzle of the grade asked. Everything follows from the
// options alone: the same options always give the same puzzle, on every machine.

#include <atomic>
#include <cstdint>
#include <vector>

#include <QString>

#include "Grade.h"
#include "Solver.h"
#include "Ulodfile.h"

constexpr int MinGeneratedSide = 5;
constexpr int MaxGeneratedSide = 100;
// Seeds run 0..MaxGeneratedSeed so that the seed always fits the puzzle's name.
constexpr uint32_t MaxGeneratedSeed = 999'999'999;
// Seeds in a row a request tries (the next when one cannot be made) before it gives up; the
// grades offered come out well within it.
constexpr int SeedsTried = 50;
// Any family but the pattern, chosen from the seed.
constexpr int AnyMotif = -1;

struct TGenerateOptions {
    int Width = 30;
    int Height = 30;
    int Colors = 1; // 1: black and white; 2..17: that many colours
    int Grade = 3;  // 1..5, as GradeClues grades
    uint32_t Seed = 0;
    int Motif = AnyMotif; // an index into MotifFamilies()
    // No two colours a protanope or deuteranope could confuse (the player's colour signs).
    bool ColourBlindSafe = false;
    // Polled between and inside solver runs; once true the generator stops and reports it was
    // cancelled.
    const std::atomic<bool> *Cancel = nullptr;
};

struct TGenerateResult {
    QString Error; // empty on success
    bool Cancelled = false;
    TCrossRecord Record{}; // the puzzle: name, author, level by size, size and picture
    TSolveResult Solve;    // the solver's verdict on it
    int Grade = 0;         // its grade (the one asked)
    QString Object;        // what the picture shows ("кошка")
    int Pictures = 0;      // pictures drawn before one succeeded
    int Repairs = 0;       // cells changed in the picture that succeeded
};

// Why the options cannot give a puzzle (a size, colour count, grade, motif or seed out of
// range, or a grade the generator cannot reach at that size and colour count), or empty.
QString GenerateOptionsProblem(const TGenerateOptions &options);
// Whether puzzles of this size and colour count are made at `grade`.
bool GradePossible(int width, int height, int colors, int grade);
// The grades 1..5 GradePossible allows, in order.
std::vector<int> PossibleGrades(int width, int height, int colors);

// The family's index by its Russian or English name (any case), or -1.
int MotifByName(const QString &name);
// The family's name in the player's language.
QString MotifTitle(int motif);

// "Случайный: кошка 30x30 #42", or the longest shorter form that fits the record's 20 bytes
// ("Кошка 30x30 #42", "Кошка #999999999").
QString GeneratedName(const QString &object, int width, int height, uint32_t seed);
// The level of a puzzle of this size, as the collection's levels go with size.
int LevelOfSize(int width, int height);

TGenerateResult GeneratePuzzle(const TGenerateOptions &options);
