#pragma once
// The key of the temperament questionnaire: which answer to which question counts for which
// scale, the percentages and the pages they choose.

#include <QString>
#include <array>

namespace eysenck {

constexpr int QuestionCount = 57;
enum Scale { Extraversion = 1, Neuroticism = 2, Sincerity = 3 };
// The highest raw score of extraversion and of neuroticism.
constexpr int ScaleMax = 24;

// The answer to question 1..57 that counts for the scale: 1 "ДА", 0 "НЕТ"; -1 when the question
// does not count for it (or either is out of range).
int KeyedAnswer(int scale, int question);

// The score of a scale from the answers to questions 1..57 (1 "ДА", anything else "НЕТ");
// 0 for an unknown scale.
int Score(int scale, const std::array<unsigned char, QuestionCount>& answers);

// A raw score of 0..24 in percent, rounded down.
constexpr int Percent(int score) { return score * 100 / ScaleMax; }

// A sincerity score above this makes the result unreliable.
constexpr int SincerityLimit = 5;
QString ReliabilityNote();

// The result page of the result view: a quadrant, a boundary between two or the centre.
QString TemperamentPage(int neuroticismPercent, int extraversionPercent);
// The page of the result document: always a quadrant, 50 counting with the upper half.
QString DocumentPage(int neuroticismPercent, int extraversionPercent);

}  // namespace eysenck
