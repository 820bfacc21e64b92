#pragma once
// The respondent's state and the test results, shared by the main window's areas and the
// result document.

#include "vcl/TextFile.h"

#include <QString>
#include <array>

struct TTestTime {
    QString Min;
    QString Sec;
};

struct THeaderPos {
    int Left = 0;
    int Width = 0;
};

struct TFigureSlot {
    int Figure = 0;
    int Left = 0;
    int Top = 0;
};

constexpr int TestCount = 6;
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;
constexpr int DesignPPI = 96;
constexpr int DesignFontHeight = -11;

// Arrays indexed by test number 1..6 (entry 0 unused).
extern int CurrentTest;
extern int TestStep;
extern int ElapsedMs;
extern std::array<TTestTime, TestCount + 1> TestTime;
extern std::array<bool, TestCount + 1> TestDone;
extern std::array<THeaderPos, TestCount + 1> HeaderPos;
extern vcl::TextFile QuestionFile;
extern QString QuestionLine;

extern QString NoDataText;
extern QString TestDate;
extern int ScalePercent;

// Test 1: desire sums 0..6 and ability sums 7..13 of the seven scales, the totals, and the
// type numbers 1..5 of the leading and the second type of profession.
extern std::array<int, 14> KlimovRaw;
extern std::array<int, 7> KlimovTotal;
extern int KlimovFirst;
extern int KlimovSecond;

// Test 6: one slot per rank 1..5.
extern std::array<TFigureSlot, 6> FigureSlots;

// The format TestDate is written and read back in, whatever the machine's locale.
inline constexpr const char* TestDateFormat = "dd.MM.yyyy";

// Test 3: the points of the striving-for-success questionnaire, 0..32.
extern int EhlersScore;

// ---- test 5 ----
// The points of one statement's endings а, б and в: 2 for "Да", 0 for "Нет", 1 unmarked.
struct TBassAnswer {
    int A = 0;
    int B = 0;
    int C = 0;
};
// Indexed by statement 1..27 (entry 0 unused).
extern std::array<TBassAnswer, 28> BassAnswers;
extern int BassSelf;
extern int BassSocial;
extern int BassTask;

// ---- test 4 ----
// The answers to questions 1..57 at indices 0..56: 1 "ДА", 0 "НЕТ".
extern std::array<unsigned char, 57> EysenckAnswers;
extern int ExtraversionScore;
extern int NeuroticismScore;

// ---- test 2 ----
// A three-type code: the types 1..6 in code order, A the highest scored.
struct THollandCode {
    int A = 0;
    int B = 0;
    int C = 0;
};
// Arrays indexed by type 1..6 or by position from 1 (entry 0 unused).
extern std::array<int, 7> HollandScore;
extern std::array<int, 7> HollandFirst;
extern std::array<int, 7> HollandSecond;
extern std::array<int, 7> HollandThird;
extern std::array<THollandCode, 21> HollandCodes;
extern std::array<THollandCode, 7> AdjacentCodes;
extern int HollandCodeCount;
extern int SelectedHollandType;
