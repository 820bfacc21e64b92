#pragma once
// The key of the differential-diagnostic questionnaire.

#include <QString>
#include <array>

namespace klimov {

constexpr int StatementCount = 70;
// The counter a statement n (from 1) adds its points to, or -1 past the 70th.
int CounterOf(int statement);
// The number 1..5 of the first maximum of five values: a tie goes to the lower number.
int MaxIndex5(int v1, int v2, int v3, int v4, int v5);
// The leading and second type from the totals of the seven scales.
std::pair<int, int> LeadingTypes(const std::array<int, 7>& totals);
// The result page of a code first * 10 + second, empty when the code has none.
QString CodePage(int code);

}  // namespace klimov
