/*
 * Finds the respondent's three-type codes from the six scores and maps a code to its page.
 * SearchCodes calls FindMaxTypes up to three times to collect the groups of equal top scores,
 * combines them into codes and thins these out with OnHexagon. CodeNumber then makes the number
 * that CodeName looks up.
 */
#include "General/HollandKey.h"

#include <algorithm>
#include <climits>

namespace hollandkey {

namespace {
const char* const Letters[] = {"", "К", "Р", "И", "А", "С", "П"};

struct CodePage {
    int set;  // the three types in ascending order as digits
    const char* name;
};
const CodePage CodePages[] = {
    {123, "РИК"}, {124, "РАК"}, {125, "РСК"}, {126, "РКП"}, {134, "ИАК"}, {135, "ИСК"}, {136, "ИПК"}, {145, "АСК"}, {146, "АПК"}, {156, "СПК"},
    {234, "РИА"}, {235, "РИС"}, {236, "РИП"}, {245, "РАС"}, {246, "РАП"}, {256, "РСП"}, {345, "ИАС"}, {346, "ИАП"}, {356, "ИСП"}, {456, "АСП"},
};

bool Neighbours(int a, int b)
{
    // Adding 6 keeps the remainder from going negative. Types 1 and 6 give (1 - 6 + 6) % 6 = 1 and
    // so are neighbours.
    const int d = (a - b + 6) % 6;
    return d == 1 || d == 5;
}
}  // namespace

// Group 6 gives type 6 and group 7 starts again at type 1.
int GroupType(int group) { return (group - 1) % 6 + 1; }

QString Letter(int type) { return type >= 1 && type <= 6 ? QString::fromUtf8(Letters[type]) : QString(); }

bool OnHexagon(const THollandCode& c)
{
    // Three different types in a row: each one is a neighbour of at least one other, and not
    // all three pairs can be neighbours, so two neighbour pairs make a run of three.
    if (c.A == c.B || c.B == c.C || c.A == c.C) return false;
    // Types 6, 1 and 2 pass with the pairs 6-1 and 1-2; types 1, 2 and 4 have one pair and fail.
    const int pairs = int(Neighbours(c.A, c.B)) + int(Neighbours(c.B, c.C)) + int(Neighbours(c.A, c.C));
    return pairs == 2;
}

int FindMaxTypes(const Scores& s, TypeList& list)
{
    list.fill(0);
    list[1] = 1;
    int count = 1;
    int best = 1;
    for (int j = 2; j <= 6; ++j) {
        // A tie extends the list, a higher score restarts it: scores 5, 7, 7, 3, 7, 1 give the
        // list 2, 3, 5 and the count 3.
        if (s[best] == s[j]) {
            best = j;
            list[++count] = j;
        }
        if (s[best] < s[j]) {
            best = j;
            list.fill(0);
            count = 1;
            list[1] = j;
        }
    }
    return count;
}

int SearchCodes(const Scores& scores, std::array<THollandCode, 21>& codes, TypeList& F, TypeList& S, TypeList& T)
{
    const int k1 = FindMaxTypes(scores, F);
    int k2 = 0;
    int k3 = 0;
    Scores rest = scores;
    if (k1 < 3) {
        // INT_MIN takes the types already found out of the next search. At most two are masked, so
        // a real score is left to win.
        for (int i = 1; i <= k1; ++i) rest[F[i]] = INT_MIN;
        k2 = FindMaxTypes(rest, S);
        // True only when both groups hold a single type, which leaves the third place open.
        if (k1 + k2 < 3) {
            for (int i = 1; i <= k2; ++i) rest[S[i]] = INT_MIN;
            k3 = FindMaxTypes(rest, T);
        }
    }

    int c = 0;
    const auto add = [&](int a, int b, int d) { codes[++c] = {a, b, d}; };
    if (k1 >= 3) {
        // Three or more types share the top score, so every choice of three of them is a code; a
        // tie of all six gives 20, as many as the array can take.
        for (int i = 1; i <= k1; ++i)
            for (int j = i + 1; j <= k1; ++j)
                for (int k = j + 1; k <= k1; ++k) add(F[i], F[j], F[k]);
    } else if (k1 == 2) {
        for (int k = 1; k <= k2; ++k) add(F[1], F[2], S[k]);
    } else if (k2 >= 2) {
        for (int i = 1; i <= k2; ++i)
            for (int j = i + 1; j <= k2; ++j) add(F[1], S[i], S[j]);
    } else {
        for (int k = 1; k <= k3; ++k) add(F[1], S[1], T[k]);
    }

    // One or two codes are returned unfiltered. From three on only those on the hexagon stay,
    // unless none is, and then all do. Entries past the returned count may hold leftovers, so read
    // no further than the count.
    if (c <= 2) return c;
    std::array<THollandCode, 21> kept{};
    int n = 0;
    for (int i = 1; i <= c; ++i)
        if (OnHexagon(codes[i])) kept[++n] = codes[i];
    if (n == 0) return c;
    for (int i = 1; i <= n; ++i) codes[i] = kept[i];
    return n;
}

int CodeNumber(const THollandCode& code) { return 100 * code.A + 10 * code.B + code.C; }

QString CodeName(int number)
{
    if (number < 100 || number > 999) return {};
    // Sorting the digits makes 321 and 213 both find the entry 123.
    std::array<int, 3> d = {number / 100, number / 10 % 10, number % 10};
    std::sort(d.begin(), d.end());
    const int set = 100 * d[0] + 10 * d[1] + d[2];
    for (const CodePage& p : CodePages)
        if (p.set == set) return QString::fromUtf8(p.name);
    return {};
}

}  // namespace hollandkey
