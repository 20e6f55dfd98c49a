/*
 * Finds the headwords closest in spelling to a word. distance computes a bounded optimal string
 * alignment distance and gives up as soon as the result must exceed the limit. find picks that
 * limit from the word's length and measures every word against it. It then sorts the near ones
 * stably by distance, so that equal distances keep the list's order.
 */
#include "dictionary/NearestHeadwords.h"

#include <algorithm>
#include <vector>

namespace velmora::dictionary::NearestHeadwords {

int distance(QStringView a, QStringView b, int limit)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // A length difference needs at least that many insertions or deletions. For example, lengths 3
    // and 7 with limit 2 stop at once.
    if (std::abs(n - m) > limit)
        return limit + 1;
    // Optimal string alignment: three rows of the usual table.
    std::vector<int> before(m + 1), previous(m + 1), current(m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        current[0] = int(i);
        int rowBest = current[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int d = std::min({ previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost });
            // Swapping two neighbouring letters costs 1: "ab" against "ba" takes the value two
            // rows back on the diagonal, plus one.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, before[j - 2] + 1);
            current[j] = d;
            rowBest = std::min(rowBest, d);
        }
        // No later row can go below this row's minimum, so once the whole row exceeds limit the
        // result does too.
        if (rowBest > limit)
            return limit + 1;
        // The rows rotate so that the last computed row ends up in previous.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[m];
}

QStringList find(const QStringList &words, const QString &word, int count)
{
    const QString wanted = word.toLower();
    // For example, "hello" has 5 letters and allows 2 edits, while "cat" allows 1.
    const int limit = wanted.size() <= 4 ? 1 : wanted.size() <= 8 ? 2 : 3;
    struct Near {
        int distance;
        qsizetype order;
    };
    std::vector<Near> near;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const int d = distance(wanted, words.at(i).toLower(), limit);
        if (d <= limit)
            near.push_back({ d, i });
    }
    std::stable_sort(
        near.begin(), near.end(), [](const Near &x, const Near &y) { return x.distance < y.distance; });
    QStringList nearest;
    for (const Near &n : near) {
        if (nearest.size() == count)
            break;
        nearest.append(words.at(n.order));
    }
    return nearest;
}

} // namespace velmora::dictionary::NearestHeadwords
