/*
 * Leads from statements to a result page. CounterOf says which counter a statement feeds,
 * LeadingTypes takes the two strongest types from the first five totals, and CodePage finds the
 * page for the pair.
 */
#include "General/KlimovKey.h"

namespace klimov {

int CounterOf(int statement)
{
    if (statement < 1 || statement > StatementCount) return -1;
    // Blocks of five statements share a counter: 1..5 give 0, and 70 gives 69 / 5 = 13.
    return (statement - 1) / 5;
}

int MaxIndex5(int v1, int v2, int v3, int v4, int v5)
{
    const int v[6] = {0, v1, v2, v3, v4, v5};
    int result = 1;
    for (int i = 2; i <= 5; ++i)
        if (v[result] < v[i]) result = i;
    return result;
}

std::pair<int, int> LeadingTypes(const std::array<int, 7>& t)
{
    const int first = MaxIndex5(t[0], t[1], t[2], t[3], t[4]);
    std::array<int, 5> rest = {t[0], t[1], t[2], t[3], t[4]};
    // Clearing the winner lets the same search find the runner-up: totals 4, 9, 9, 2, 1 give 2
    // first and then 3.
    rest[first - 1] = 0;
    const int second = MaxIndex5(rest[0], rest[1], rest[2], rest[3], rest[4]);
    return {first, second};
}

// Every pair of two different types has its page; the screen and the result document share it.
static const std::pair<int, const char*> codePages[] = {
    {12, "ЧЧЧТ"}, {13, "ЧЧЧЗ"}, {14, "ЧЧЧХ"}, {15, "ЧЧЧП"}, {21, "ЧТЧЧ"}, {23, "ЧТЧЗ"}, {24, "ЧТЧХ"}, {25, "ЧТЧП"}, {31, "ЧЗЧЧ"}, {32, "ЧЗЧТ"},
    {34, "ЧЗЧХ"}, {35, "ЧЗЧП"}, {41, "ЧХЧЧ"}, {42, "ЧХЧТ"}, {43, "ЧХЧЗ"}, {45, "ЧХЧП"}, {51, "ЧПЧЧ"}, {52, "ЧПЧТ"}, {53, "ЧПЧЗ"}, {54, "ЧПЧХ"},
};

QString CodePage(int code)
{
    for (const auto& [c, page] : codePages)
        if (c == code) return QString::fromUtf8(page);
    // Codes with two equal digits, such as 11, are not in the table and end here.
    return {};
}

}  // namespace klimov
