// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Crossword records and saved-game records: the fixed binary layouts that collections (.mzc)
// and saved games (.mzs) hold byte for byte, and the rules a record must keep. Plain C++ with
// no Qt, so that mozaika-tool's quick commands load no library beyond the C++ runtime.

#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct TCrossRecord {
    char Name[20];
    char Author[20];
    uint8_t Level;
    uint8_t Width;
    uint8_t Height;
    uint8_t Reserved;
    uint8_t Picture[100][100]; // [column][row]
};

struct TGameRecord {
    TCrossRecord Cross;
    uint8_t Cells[100][100];    // [column][row], the player's marks
    uint8_t RowStruck[26][101]; // [band column - 1][row - 1]
    uint8_t ColStruck[26][101]; // [band row - 1][column - 1]
    uint32_t Seconds;           // little-endian on disk
};
#pragma pack(pop)

static_assert(sizeof(TCrossRecord) == 10044);
static_assert(sizeof(TGameRecord) == 25300);

// Most clues a line may have: the struck-out tables and saved games hold 25 positions.
constexpr int MaxCluesPerLine = 25;

// The most records a collection may hold: about 100 MB in memory. Larger files are refused
// before anything is read, so a huge or endless file cannot exhaust the memory.
constexpr int MaxCollectionRecords = 10000;

// The first rule a record breaks, with the number(s) its message shows.
enum class TRecordFault : uint8_t {
    None,
    Level, // First: the level
    Size,  // First x Second: width and height
    Color, // First: the cell's value
    Runs,  // First: MaxCluesPerLine
};

struct TRecordProblem {
    TRecordFault Fault = TRecordFault::None;
    int First = 0;
    int Second = 0;
};

// Why a record cannot be played; Fault is None when it can.
[[nodiscard]] TRecordProblem CheckCrossRecord(const TCrossRecord &rec);
// Largest number of runs in any row or column of the record's picture (colour-aware when the
// picture holds more than one colour number, as the board counts them).
int MaxRunsPerLine(const TCrossRecord &rec);

// One byte of code page 1251 as a UTF-16 unit (every character of the code page is in the
// basic plane).
char16_t FromCp1251(uint8_t b);
// Name and author as UTF-8: code page 1251, up to the first zero byte, at most 20 bytes.
std::string RecordTextUtf8(const char (&field)[20]);
