#pragma once
// Random puzzles with a proven unique solution of a chosen grade. A picture of smooth shapes is
// drawn from the seed and then repaired, cell by cell, where the lines leave it open, until the
// solver proves it unique at the grade asked. Everything follows from the options alone: the
// same options always give the same puzzle.

#include <atomic>
#include <cstdint>

#include <QString>

#include "Solver.h"
#include "Ulodfile.h"

constexpr int MinGeneratedSide = 5;
constexpr int MaxGeneratedSide = 100;
// Seeds run 0..MaxGeneratedSeed so that the seed always fits the puzzle's name.
constexpr uint32_t MaxGeneratedSeed = 999'999'999;

struct TGenerateOptions {
    int Width = 30;
    int Height = 30;
    int Colors = 1; // 1: black and white; 2..17: that many colours
    int Grade = 3;  // 1..5, as SolvePuzzle grades
    uint32_t Seed = 0;
    // Polled between and inside solver runs; once true the generator stops and reports it was
    // cancelled.
    const std::atomic<bool> *Cancel = nullptr;
};

struct TGenerateResult {
    QString Error; // empty on success
    bool Cancelled = false;
    TCrossRecord Record{}; // the puzzle: name, author, level = grade, size and picture
    TSolveResult Solve;    // the solver's verdict on it
    int Pictures = 0;      // pictures drawn before one succeeded
    int Repairs = 0;       // cells changed in the picture that succeeded
};

// Why the options cannot give a puzzle (a size, colour count, grade or seed out of range, or a
// grade the solver never gives at that size), or empty.
QString GenerateOptionsProblem(const TGenerateOptions &options);
// Whether the solver's grading gives `grade` to some puzzle of this size.
bool GradePossible(int width, int height, int grade);

// "Случайный 30x30#1234": the longest of a few forms that fits the record's 20 bytes.
QString GeneratedName(int width, int height, uint32_t seed);

TGenerateResult GeneratePuzzle(const TGenerateOptions &options);
