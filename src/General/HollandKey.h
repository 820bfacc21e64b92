#pragma once
// The key of the preference questionnaire: which type an item group scores, the letters and
// names of the types, and the search of the respondent's three-type codes.

#include "General/Globals.h"

#include <QString>
#include <array>

namespace hollandkey {

using Scores = std::array<int, 7>;  // by type 1..6, entry 0 unused
using TypeList = std::array<int, 7>;

// The type 1..6 that group 1, 2, ... scores: the groups run through the six types in turn.
int GroupType(int group);
// "К", "Р", "И", "А", "С", "П" for types 1..6; empty for any other number.
QString Letter(int type);
// The neighbours of a type are the numbers one below and one above it, cyclically.
bool OnHexagon(const THollandCode& code);
// The types of the highest score in ascending order; the rest of the list is 0.
int FindMaxTypes(const Scores& scores, TypeList& list);
// The codes of the scores, in list order; returns their number, 1 to 6. The three lists of
// maxima are left as the search made them.
int SearchCodes(const Scores& scores, std::array<THollandCode, 21>& codes, TypeList& first, TypeList& second, TypeList& third);
// 100 * A + 10 * B + C for a code.
int CodeNumber(const THollandCode& code);
// The page of a code number whose digits are three different types, whatever their order;
// empty for any other number.
QString CodeName(int number);

}  // namespace hollandkey
