#pragma once
// The key of the orientation questionnaire: which ending of each statement counts for which
// orientation, and the sums it gives.

#include "General/Globals.h"

#include <array>

namespace bass {

constexpr int StatementCount = 27;

// Endings are numbered 0 (а), 1 (б), 2 (в).
enum Orientation { Self = 0, Social = 1, Task = 2 };

// The ending of statement 1..27 that counts for the orientation; -1 outside 1..27.
int EndingOf(int statement, Orientation orientation);

// The points of a statement whose ending yes is marked "Да" and ending no "Нет".
TBassAnswer AnswerOf(int yes, int no);

struct Sums {
    int self = 0;
    int social = 0;
    int task = 0;
};
// The three sums over statements 1..27.
Sums Score(const std::array<TBassAnswer, 28>& answers);

}  // namespace bass
