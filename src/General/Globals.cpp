/*
 * Holds the single, program-wide copy of the respondent's state and of the results, so just one
 * respondent can be worked on at a time. Numbers and flags start at zero, texts empty.
 */
#include "General/Globals.h"

int CurrentTest = 0;
int TestStep = 0;
int ElapsedMs = 0;
std::array<TTestTime, TestCount + 1> TestTime;
std::array<bool, TestCount + 1> TestDone{};
std::array<THeaderPos, TestCount + 1> HeaderPos;
vcl::TextFile QuestionFile;
QString QuestionLine;

QString NoDataText;
QString TestDate;
// 100 means unscaled; FitToScreen replaces it when it scales a form.
int ScalePercent = 100;

std::array<int, 14> KlimovRaw{};
std::array<int, 7> KlimovTotal{};
int KlimovFirst = 0;
int KlimovSecond = 0;

std::array<TFigureSlot, 6> FigureSlots;

// Test 3
int EhlersScore = 0;

// ---- test 5 ----
std::array<TBassAnswer, 28> BassAnswers{};
int BassSelf = 0;
int BassSocial = 0;
int BassTask = 0;

// ---- test 4 ----
std::array<unsigned char, 57> EysenckAnswers{};
int ExtraversionScore = 0;
int NeuroticismScore = 0;

// ---- test 2 ----
std::array<int, 7> HollandScore{};
std::array<int, 7> HollandFirst{};
std::array<int, 7> HollandSecond{};
std::array<int, 7> HollandThird{};
// Six types allow 20 different sets of three, which fill entries 1..20.
std::array<THollandCode, 21> HollandCodes{};
std::array<THollandCode, 7> AdjacentCodes{};
int HollandCodeCount = 0;
int SelectedHollandType = 0;
