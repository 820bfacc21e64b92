/*
 * Scores the temperament questionnaire and picks its result pages. Score asks KeyedAnswer about
 * one question after another and counts the answers that agree with the key; the two page
 * functions work on percentages, not on raw scores.
 */
#include "General/EysenckKey.h"

#include <algorithm>
#include <initializer_list>

namespace eysenck {

namespace {
struct Row {
    int scale;
    int answer;
    std::initializer_list<int> questions;
};
// No question stands in two rows of the same scale, so the first match in KeyedAnswer is the only
// one.
const Row Key[] = {
    {Extraversion, 1, {1, 3, 8, 10, 13, 17, 22, 25, 27, 39, 44, 46, 49, 53, 56}},
    {Extraversion, 0, {5, 15, 20, 29, 32, 34, 37, 41, 51}},
    {Neuroticism, 1, {2, 4, 7, 9, 11, 14, 16, 19, 21, 23, 26, 28, 31, 33, 35, 38, 40, 43, 45, 47, 50, 52, 55, 57}},
    {Sincerity, 1, {6, 24, 36}},
    {Sincerity, 0, {12, 18, 30, 42, 48, 54}},
};
}  // namespace

int KeyedAnswer(int scale, int question)
{
    for (const Row& row : Key)
        if (row.scale == scale && std::find(row.questions.begin(), row.questions.end(), question) != row.questions.end()) return row.answer;
    return -1;
}

int Score(int scale, const std::array<unsigned char, QuestionCount>& answers)
{
    int count = 0;
    for (int n = 1; n <= QuestionCount; ++n) {
        const int keyed = KeyedAnswer(scale, n);
        // The test for keyed >= 0 skips questions foreign to the scale. An answer left at 0 still
        // scores where the key expects 0.
        if (keyed >= 0 && (answers[n - 1] == 1 ? 1 : 0) == keyed) ++count;
    }
    return count;
}

QString ReliabilityNote() { return QStringLiteral("*** Результаты теста недостоверны, так как Вы проявили склонность давать социально желаемые ответы."); }

QString TemperamentPage(int n, int e)
{
    // Rows go from high to low neuroticism, columns from low to high extraversion: n = 60 and e =
    // 40 give row 0, column 0, "тип2".
    static const char* const Pages[3][3] = {
        {"тип2", "тип1_2", "тип1"},
        {"тип2_3", "Центр", "тип4_1"},
        {"тип3", "тип3_4", "тип4"},
    };
    const auto side = [](int p) { return p > 50 ? 0 : p == 50 ? 1 : 2; };
    const int column = 2 - side(e);  // below 50 on the left
    return QString::fromUtf8(Pages[side(n)][column]);
}

QString DocumentPage(int n, int e)
{
    // For 50 and 50 this gives "тип1", where TemperamentPage gives "Центр".
    if (n >= 50) return e >= 50 ? QStringLiteral("тип1") : QStringLiteral("тип2");
    return e >= 50 ? QStringLiteral("тип4") : QStringLiteral("тип3");
}

}  // namespace eysenck
