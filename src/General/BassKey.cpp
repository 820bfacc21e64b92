/*
 * Scores the orientation questionnaire. An answer is held as points for its three endings, and the
 * key table says which ending feeds which orientation; Score adds these up statement by statement.
 */
#include "General/BassKey.h"

namespace bass {

namespace {
constexpr int A = 0, B = 1, V = 2;  // а, б, в
// Per statement 1..27 the ending for НА СЕБЯ, НА ОБЩЕНИЕ and НА ДЕЛО.
constexpr int Key[StatementCount][3] = {
    {A, V, B}, {B, V, A}, {A, V, B}, {V, B, A}, {B, A, V}, {V, A, B}, {V, B, A}, {A, B, V}, {V, A, B}, {A, V, B}, {B, A, V}, {B, A, V}, {V, A, B}, {A, B, V},
    {B, V, A}, {A, V, B}, {A, V, B}, {A, B, V}, {A, B, V}, {V, B, A}, {B, A, V}, {B, A, V}, {V, A, B}, {B, V, A}, {A, V, B}, {V, A, B}, {B, A, V},
};
}  // namespace

int EndingOf(int statement, Orientation orientation)
{
    if (statement < 1 || statement > StatementCount) return -1;
    return Key[statement - 1][orientation];
}

TBassAnswer AnswerOf(int yes, int no)
{
    // Marking 2 as yes and 0 as no gives {0, 1, 2}: the unmarked ending gets the middle point.
    const auto points = [&](int ending) { return ending == yes ? 2 : ending == no ? 0 : 1; };
    return {points(0), points(1), points(2)};
}

Sums Score(const std::array<TBassAnswer, 28>& answers)
{
    Sums s;
    for (int n = 1; n <= StatementCount; ++n) {
        // Each key row names three different endings, so a fully marked statement adds 2 + 1 + 0
        // points and 27 of them add 81.
        const TBassAnswer& a = answers[n];
        const int points[] = {a.A, a.B, a.C};
        s.self += points[EndingOf(n, Self)];
        s.social += points[EndingOf(n, Social)];
        s.task += points[EndingOf(n, Task)];
    }
    return s;
}

}  // namespace bass
