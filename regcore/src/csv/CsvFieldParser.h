#pragma once

// The state machine that splits CSV text into fields. Every character falls
// into one of four classes; the table gives the next state for each state
// and class, and a character belongs to the field when the next state is
// 3 (unquoted text) or 4 (quoted text). A field starts in state 0 and ends
// in state 1 (another field follows) or 2 (the record ends after it).
//
//   state                          comma  quote  CR/LF  other
//   0 start of a field               1      6      2      3
//   3 inside an unquoted field       1      3      2      3
//   4 inside a quoted field          4      5      4      4
//   5 after a quote inside quotes    1      4      2      3
//   6 just after the opening quote   4      5      4      4

#include <array>
#include <cstdint>

namespace regcore::csv {

enum CharClass : std::uint8_t { kComma = 0, kQuote = 1, kLineEnd = 2, kOther = 3 };

enum State : std::uint8_t {
    kStart = 0,
    kFieldEnd = 1,
    kRecordEnd = 2,
    kUnquoted = 3,
    kQuoted = 4,
    kQuoteInQuoted = 5,
    kOpened = 6,
};

inline constexpr std::array<CharClass, 256> kClassOf = [] {
    std::array<CharClass, 256> classes{};
    for (auto& c : classes) c = kOther;
    classes[','] = kComma;
    classes['"'] = kQuote;
    classes['\r'] = kLineEnd;
    classes['\n'] = kLineEnd;
    return classes;
}();

// Rows 1 and 2 are final states; they never see another character.
inline constexpr std::uint8_t kNextState[7][4] = {
    {kFieldEnd, kOpened, kRecordEnd, kUnquoted},      {kFieldEnd, kFieldEnd, kFieldEnd, kFieldEnd},
    {kRecordEnd, kRecordEnd, kRecordEnd, kRecordEnd}, {kFieldEnd, kUnquoted, kRecordEnd, kUnquoted},
    {kQuoted, kQuoteInQuoted, kQuoted, kQuoted},      {kFieldEnd, kQuoted, kRecordEnd, kUnquoted},
    {kQuoted, kQuoteInQuoted, kQuoted, kQuoted},
};

[[nodiscard]] constexpr CharClass classOf(unsigned char c) {
    return kClassOf[c];
}

[[nodiscard]] constexpr State nextState(State state, unsigned char c) {
    return static_cast<State>(kNextState[state][classOf(c)]);
}

[[nodiscard]] constexpr bool keepsCharacter(State next) {
    return next == kUnquoted || next == kQuoted;
}

}  // namespace regcore::csv
