// The engine of every test run: a few hundred blind mutations, the same ones each time.

#include "fuzz/Fuzz.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace tidewheel {
namespace {

constexpr int MUTATIONS = 300;
constexpr int MOST_EDITS = 3;
constexpr int LONGEST_STRETCH = 24;

class Mutator {
public:
    // Needs at least one entry, as anyOf() cannot choose from an empty list.
    explicit Mutator(QByteArrayList corpus) : _corpus(std::move(corpus)) {}

    QByteArray next() {
        QByteArray input = anyOf(_corpus);
        // Makes one to three edits, but stops once an edit has emptied the input, since no
        // position is left to choose.
        for (qsizetype edits = 1 + below(MOST_EDITS); edits > 0 && !input.isEmpty(); --edits)
            edit(input);
        return input;
    }

private:
    void edit(QByteArray& input) {
        // The four zero bytes need the sized constructor, because a plain string literal would end
        // at the first zero.
        static const QByteArrayList extremes{"\xFF\xFF\xFF\xFF", QByteArray(4, 0), "-1", "2147483647", "1e308"};
        const qsizetype position = below(input.size());
        const qsizetype length = 1 + below(LONGEST_STRETCH);
        const QByteArray& other = anyOf(_corpus);
        switch (below(5)) {
        case 0:
            // The shift binds tighter than the xor, so one bit flips: with below(8) giving 3, 0x61
            // becomes 0x69.
            input[position] = char(input[position] ^ 1 << below(8));
            break;
        case 1:
            input.remove(position, length);
            break;
        case 2:
            // The added 1 allows a start at the very end and keeps below() from being given 0 for
            // an empty entry.
            input.insert(position, other.mid(below(other.size() + 1), length));
            break;
        case 3:
            input.replace(position, 1, anyOf(extremes));
            break;
        default:
            input.truncate(position);
        }
    }

    qsizetype below(qsizetype count) { return _random.bounded(int(count)); }
    const QByteArray& anyOf(const QByteArrayList& choices) { return choices[below(choices.size())]; }

    QByteArrayList _corpus;
    // The fixed seed makes each run draw the same sequence.
    QRandomGenerator _random{1};
};

}  // namespace

void runFuzzEngine(const QByteArrayList& corpus, const FuzzTarget& target) {
    QByteArrayList inputs = corpus;
    Mutator mutator(corpus);
    // Mutations start from the corpus, not from earlier mutations, and run after the untouched
    // corpus.
    for (int count = 0; count < MUTATIONS; ++count)
        inputs.append(mutator.next());

    for (const QByteArray& input : inputs) {
        target(input);
        // Returns at the first failing input, so the message names the one that caused it.
        ASSERT_FALSE(testing::Test::HasFailure()) << "The input, in Base64: " << input.toBase64().constData();
    }
}

}  // namespace tidewheel
